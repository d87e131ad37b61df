/*
 * Keeps the operator accounts in a SQLite store of three tables. Create builds the schema, the
 * four groups and the installed manager account in one transaction, and removes the file again if
 * any step throws. An opened store checks a password against the hash kept for a name, answers
 * membership questions and adds, deletes and re-hashes accounts. InsertAccount writes the account
 * and its group rows together, so an account always comes with its groups, and names compare
 * without regard to case through COLLATE NOCASE.
 */
#include "store/AccountStore.h"

#include <SQLiteCpp/Statement.h>
#include <sodium.h>

#include <stdexcept>

#include "store/NestedTransaction.h"
#include "store/StoreFile.h"

namespace tessera {
namespace {

// crypto_pwhash_str writes a string that carries its own salt and cost settings, so verifying
// needs only that string; sodium_init returns 1 when already started, which passes the test, so it
// can run before every hash.
std::string HashPassword(const std::string& password) {
    if (sodium_init() < 0) throw std::runtime_error("the crypto library cannot start");
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("not enough memory to protect the password");
    }
    return hash;
}

void AddMembership(SQLite::Database& db, const std::string& name, const char* group) {
    SQLite::Statement insert(db, "INSERT INTO Memberships (Account, GroupName) VALUES (?, ?)");
    insert.bind(1, name);
    insert.bind(2, group);
    insert.exec();
}

// A manager joins Managers and Admins, any other account Operators; every account joins Users. A
// name already taken, in any case, breaks the primary key and throws.
void InsertAccount(SQLite::Database& db, const std::string& name, const std::string& password,
                   bool manager) {
    SQLite::Statement insert(db, "INSERT INTO Accounts (Name, PasswordHash) VALUES (?, ?)");
    insert.bind(1, name);
    insert.bind(2, HashPassword(password));
    insert.exec();
    if (manager) {
        AddMembership(db, name, kManagersGroup);
        AddMembership(db, name, kAdminsGroup);
    } else {
        AddMembership(db, name, kOperatorsGroup);
    }
    AddMembership(db, name, kUsersGroup);
}

}  // namespace

bool AccountStore::Create(const std::filesystem::path& file, const std::string& managerPassword) {
    // An existing file is refused before anything is opened, so an existing store is never
    // overwritten.
    if (std::filesystem::exists(file)) return false;
    {
        auto db = CreateStoreFile(file);
        try {
            NestedTransaction transaction(*db);
            db->exec(
                "CREATE TABLE Accounts (Name TEXT PRIMARY KEY COLLATE NOCASE, PasswordHash TEXT NOT NULL);"
                "CREATE TABLE Groups (Name TEXT PRIMARY KEY COLLATE NOCASE, Description TEXT NOT NULL);"
                "CREATE TABLE Memberships (Account TEXT NOT NULL COLLATE NOCASE REFERENCES Accounts(Name) "
                "ON DELETE CASCADE, GroupName TEXT NOT NULL COLLATE NOCASE REFERENCES Groups(Name), "
                "PRIMARY KEY (Account, GroupName));"
                "INSERT INTO Groups VALUES ('Managers', 'System Operators with all privileges'), "
                "('Operators', 'System Operators with door programming privileges only'), "
                "('Admins', 'Administrators'), ('Users', 'Users');");
            InsertAccount(*db, kInstalledManager, managerPassword, true);
            transaction.commit();
            return true;
        } catch (...) {
            // The database is closed before the file is removed, so no half-built store is left
            // behind; the exception then goes on to the caller.
            db.reset();
            std::filesystem::remove(file);
            throw;
        }
    }
}

AccountStore::AccountStore(const std::filesystem::path& file) : db_(OpenStoreFile(file)) {}

AccountStore::~AccountStore() = default;

// An unknown name and a wrong password give the same false.
bool AccountStore::Authenticate(const std::string& name, const std::string& password) const {
    SQLite::Statement query(*db_, "SELECT PasswordHash FROM Accounts WHERE Name = ?");
    query.bind(1, name);
    if (!query.executeStep()) return false;
    const std::string hash = query.getColumn(0).getString();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool AccountStore::IsMember(const std::string& name, const std::string& group) const {
    SQLite::Statement query(*db_, "SELECT 1 FROM Memberships WHERE Account = ? AND GroupName = ?");
    query.bind(1, name);
    query.bind(2, group);
    return query.executeStep();
}

std::vector<std::string> AccountStore::Members(const std::string& group) const {
    SQLite::Statement query(*db_,
                            "SELECT Account FROM Memberships WHERE GroupName = ? ORDER BY Account");
    query.bind(1, group);
    std::vector<std::string> names;
    while (query.executeStep()) names.push_back(query.getColumn(0).getString());
    return names;
}

bool AccountStore::Exists(const std::string& name) const {
    SQLite::Statement query(*db_, "SELECT 1 FROM Accounts WHERE Name = ?");
    query.bind(1, name);
    return query.executeStep();
}

void AccountStore::AddAccount(const std::string& name, const std::string& password, bool manager) {
    NestedTransaction transaction(*db_);
    InsertAccount(*db_, name, password, manager);
    transaction.commit();
}

bool AccountStore::DeleteAccount(const std::string& name) {
    SQLite::Statement remove(*db_, "DELETE FROM Accounts WHERE Name = ?");
    remove.bind(1, name);
    // True only when exactly one row was deleted; the name matches without regard to case.
    return remove.exec() == 1;
}

// The password is hashed even for a name that does not exist, which then returns false.
bool AccountStore::SetPassword(const std::string& name, const std::string& password) {
    SQLite::Statement update(*db_, "UPDATE Accounts SET PasswordHash = ? WHERE Name = ?");
    update.bind(1, HashPassword(password));
    update.bind(2, name);
    return update.exec() == 1;
}

}  // namespace tessera

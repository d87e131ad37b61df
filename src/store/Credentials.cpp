// Credentials: the Credential rows, their disposal and the duplicate checks.

#include <SQLiteCpp/Statement.h>

#include <optional>
#include <stdexcept>

#include "platform/TextUtil.h"
#include "store/CredentialRows.h"
#include "store/CredentialStore.h"
#include "store/DoorStore.h"
#include "store/NestedTransaction.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

// The credential type whose CredPlusPin holds a hand reader user number.
constexpr std::int32_t kHandTemplate = 32;

// An inner join, so only credentials whose owner exists in tblUser come back. Stock rows (owner 0)
// drop out. The trailing space lets a WHERE follow directly.
constexpr const char* kWithOwnerSql =
    "SELECT * FROM tblUser JOIN Credential ON tblUser.UserNumber = Credential.CredOwnersUID ";
constexpr const char* kByOwnerNameSql =
    " ORDER BY tblUser.LastName COLLATE NOCASE, tblUser.FirstName COLLATE NOCASE, "
    "tblUser.PersonInitial COLLATE NOCASE";

// The row a save writes to: the credential's own, else a stock row of the same value (so a
// stock key handed out keeps its number), else none (0).
std::int32_t RowToSave(clsDBConnection& connection, const CredentialRecord& credential) {
    if (credential.ID != 0) {  // numbering starts at 1: 0 is a new credential
        SQLite::Statement& own =
            connection.Prepared("SELECT CredUID FROM Credential WHERE CredUID = ?");
        own.bind(1, credential.ID);
        // An ID that is no longer stored falls through to the stock lookup, so the save takes over
        // a stock row or inserts a new one.
        const bool exists = own.executeStep();
        own.reset();
        if (exists) return credential.ID;
    }
    // "+" keeps the engine on the value index: a site may hold thousands of stock credentials.
    SQLite::Statement& stock = connection.Prepared(
        "SELECT CredUID FROM Credential WHERE CredValue = ? AND +CredOwnersUID = 0 LIMIT 1");
    stock.bind(1, credential.Value);
    // LIMIT 1: when several stock rows share the value, any one of them is taken.
    const std::int32_t found = stock.executeStep() ? IntOf(stock.getColumn(0)) : 0;
    stock.reset();
    return found;
}

// By number: named parameters are numbered in the order they first appear, which both the
// insert and the update keep.
void BindCredential(SQLite::Statement& s, const CredentialRecord& c) {
    // bindNoCopy keeps only a pointer, so every bound string must outlive exec. A static blank
    // does, where a temporary " " would not. An empty name is stored as " ".
    static const std::string kBlankName = " ";
    s.bind(1, c.cFunction);
    s.bindNoCopy(2, c.Value);
    s.bindNoCopy(3, c.PlusPin);
    s.bind(4, c.OwnerId);
    s.bind(5, c.cType);
    s.bindNoCopy(6, c.Other);
    s.bindNoCopy(7, c.Name.empty() ? kBlankName : c.Name);
}

// Whether the stored row differs in anything a lock holds of the credential.
bool ChangesWhatLocksHold(clsDBConnection& connection, const CredentialRecord& c) {
    // CredName is not compared, so a rename alone marks no door. A missing row counts as
    // unchanged.
    SQLite::Statement& stored = connection.Prepared(
        "SELECT CredFunction, CredValue, CredPlusPin, CredOwnersUID, CredType, CredOther "
        "FROM Credential WHERE CredUID = ?");
    stored.bind(1, c.ID);
    const bool changed =
        stored.executeStep() &&
        (IntOf(stored.getColumn(0)) != c.cFunction || TextOf(stored.getColumn(1)) != c.Value ||
         TextOf(stored.getColumn(2)) != c.PlusPin || IntOf(stored.getColumn(3)) != c.OwnerId ||
         IntOf(stored.getColumn(4)) != c.cType || TextOf(stored.getColumn(5)) != c.Other);
    stored.reset();
    return changed;
}

// A hand reader user number, as a number so that "007" and "7" are the same user.
std::optional<long long> HandUserNumber(std::string_view plusPin) {
    // Trims, then parses: " 007 " and "7" both give 7, while "", "abc" or anything else that does
    // not parse gives nullopt.
    return ParseInteger<long long>(Trim(plusPin));
}

// Duplicate lists show the initial as " I. ".
std::string DuplicateOwnerName(SQLite::Statement& row) {
    // For example, "Smith", "Ann", "B" gives "Smith, Ann B. ", and with no initial it gives
    // "Smith, Ann".
    std::string name =
        TextOf(row.getColumn("LastName")) + ", " + TextOf(row.getColumn("FirstName"));
    const std::string initial = TextOf(row.getColumn("PersonInitial"));
    if (!initial.empty()) name += " " + initial + ". ";
    return name;
}

}  // namespace

// Reads by column name, so any query with all Credential columns works, joined or not.
CredentialRecord ReadCredential(SQLite::Statement& row) {
    CredentialRecord c;
    c.ID = IntOf(row.getColumn("CredUID"));
    c.cFunction = IntOf(row.getColumn("CredFunction"));
    c.cType = IntOf(row.getColumn("CredType"));
    c.Value = TextOf(row.getColumn("CredValue"));
    c.PlusPin = TextOf(row.getColumn("CredPlusPin"));
    c.OwnerId = IntOf(row.getColumn("CredOwnersUID"));
    c.Other = TextOf(row.getColumn("CredOther"));
    c.Name = TextOf(row.getColumn("CredName"));
    return c;
}

CredentialRecord ReadCredentialWithOwner(SQLite::Statement& row) {
    CredentialRecord c = ReadCredential(row);
    c.OwnersLastName = TextOf(row.getColumn("LastName"));
    c.OwnersFirstName = TextOf(row.getColumn("FirstName"));
    c.OwnersMiddleInitial = TextOf(row.getColumn("PersonInitial"));
    c.OwnersGroup = TextOf(row.getColumn("Group"));
    c.Address1 = TextOf(row.getColumn("Address1"));
    return c;
}

// Works on a copy and writes the new ID back only after commit, so a throw leaves the caller's
// record with its old ID. The row is chosen by RowToSave: 0 inserts, any other ID updates.
Status CredentialStore::SaveCredential(CredentialRecord& credential) {
    return connection_.Run("SaveCredential", [&](SQLite::Database&) {
        NestedTransaction transaction(connection_);
        CredentialRecord saved = credential;
        saved.ID = RowToSave(connection_, credential);
        if (saved.ID == 0) {
            InsertCredentialRow(saved);
        } else {
            // This must run before the UPDATE, because it compares against the stored row that the
            // update overwrites.
            if (ChangesWhatLocksHold(connection_, saved)) MarkDoorsOfCredentialModified(saved.ID);
            SQLite::Statement& update = connection_.Prepared(
                "UPDATE Credential SET CredFunction = :CredFunction, CredValue = :CredValue, "
                "CredPlusPin = :CredPlusPin, CredOwnersUID = :CredOwnersUID, CredType = :CredType, "
                "CredOther = :CredOther, CredName = :CredName WHERE CredUID = :CredUID");
            BindCredential(update, saved);
            // :CredUID is the eighth parameter, the only one bound by name after BindCredential's
            // seven bound by number.
            update.bind(":CredUID", saved.ID);
            update.exec();
        }
        // A history row is written for every save, including an update that changes nothing.
        AddCredentialHistory(saved);
        transaction.commit();
        credential.ID = saved.ID;
        return kSuccess;
    });
}

void CredentialStore::InsertCredentialRow(CredentialRecord& credential) {
    SQLite::Statement& insert = connection_.Prepared(
        "INSERT INTO Credential (CredFunction, CredValue, CredPlusPin, CredOwnersUID, "
        "CredType, CredOther, CredName) VALUES (:CredFunction, :CredValue, :CredPlusPin, "
        ":CredOwnersUID, :CredType, :CredOther, :CredName)");
    BindCredential(insert, credential);
    insert.exec();
    // The rowid of the insert just made on this database connection becomes the CredUID, narrowed
    // to 32 bits.
    credential.ID = static_cast<std::int32_t>(connection_.Database().getLastInsertRowid());
}

void CredentialStore::InsertNewCredential(CredentialRecord& credential) {
    // This runs outside connection_.Run, so it checks the connection itself and throws logic_error
    // when no facility is open.
    if (!connection_.IsOpen()) throw std::logic_error("no open facility");
    InsertCredentialRow(credential);
    AddCredentialHistory(credential);
}

void CredentialStore::MarkDoorsOfCredentialModified(std::int32_t CredUID) {
    // Door numbers are collected from Access while the rights still exist. Callers that delete
    // rights must call this first.
    SQLite::Statement doors(connection_.Database(),
                            "SELECT DoorNumber FROM Access WHERE CredNumber = ?");
    doors.bind(1, CredUID);
    std::vector<std::int32_t> doorNumbers;
    while (doors.executeStep()) doorNumbers.push_back(IntOf(doors.getColumn(0)));
    DoorStore(connection_).MarkDoorsModified(doorNumbers, false);
}

Status CredentialStore::DeleteCredential(std::int32_t ID, std::int32_t DeletionType) {
    return connection_.Run("DeleteCredential", [&](SQLite::Database& db) {
        // The rights, the door marks and the disposal with its history row are one change.
        NestedTransaction transaction(connection_);
        // This must precede the DELETE below, or no rights would be left to find their doors.
        MarkDoorsOfCredentialModified(ID);
        SQLite::Statement rights(db, "DELETE FROM Access WHERE CredNumber = ?");
        rights.bind(1, ID);
        rights.exec();

        SQLite::Statement query(db, "SELECT * FROM Credential WHERE CredUID = ?");
        query.bind(1, ID);
        if (!query.executeStep()) {
            // The commit keeps the deleted rights. The caller gets Status 0 and no history row is
            // written.
            transaction.commit();  // rights left behind by a credential that is gone
            return Status{0};
        }
        CredentialRecord disposed = ReadCredential(query);
        // Carrying the disposal code as owner makes the history row read STOCK, TRASH or LOST. Any
        // code other than 0 deletes the row; DeletionType -2, for example, deletes it and records
        // LOST.
        disposed.OwnerId = DeletionType;

        SQLite::Statement dispose(db,
                                  DeletionType == kReturnedToStock
                                      ? "UPDATE Credential SET CredOwnersUID = 0 WHERE CredUID = ?"
                                      : "DELETE FROM Credential WHERE CredUID = ?");
        dispose.bind(1, ID);
        dispose.exec();
        AddCredentialHistory(disposed);
        transaction.commit();
        return kSuccess;
    });
}

Status CredentialStore::GetCredential(std::int32_t ID, CredentialRecord& credential) {
    return connection_.Run("GetCredential", [&](SQLite::Database& db) {
        // Because of the inner join, a stock credential, or one whose owner row is gone, gives
        // errNotFound.
        SQLite::Statement query(db, std::string(kWithOwnerSql) + "WHERE Credential.CredUID = ?");
        query.bind(1, ID);
        if (!query.executeStep()) return errNotFound;
        credential = ReadCredentialWithOwner(query);
        return kSuccess;
    });
}

Status CredentialStore::GetPersonsCredentials(std::int32_t OwnerUserNumber,
                                              std::vector<CredentialRecord>& credentials) {
    return connection_.Run("GetPersonsCredentials", [&](SQLite::Database& db) {
        // No owner join: the owner name fields stay empty. Passing 0 lists the stock.
        SQLite::Statement query(
            db, "SELECT * FROM Credential WHERE CredOwnersUID = ? ORDER BY CredUID");
        query.bind(1, OwnerUserNumber);
        std::vector<CredentialRecord> read;
        while (query.executeStep()) read.push_back(ReadCredential(query));
        credentials = std::move(read);
        return kSuccess;
    });
}

Status CredentialStore::GetCredentials(std::vector<CredentialRecord>& credentials,
                                       const std::string& GroupFilter, std::int32_t CredType) {
    return connection_.Run("GetCredentials", [&](SQLite::Database& db) {
        std::string filter;
        // Builds nothing, one condition or both. With CredType 8 and group "a" the filter is
        // "WHERE Credential.CredType = :CredType AND tblUser."Group" = :Group COLLATE NOCASE", so
        // the group matches "A" too.
        if (CredType != 0) filter = "WHERE Credential.CredType = :CredType";
        if (!GroupFilter.empty()) {
            filter += std::string(filter.empty() ? "WHERE" : " AND") +
                      " tblUser.\"Group\" = :Group COLLATE NOCASE";
        }
        SQLite::Statement query(db, kWithOwnerSql + filter + kByOwnerNameSql);
        if (CredType != 0) query.bind(":CredType", CredType);
        if (!GroupFilter.empty()) query.bind(":Group", GroupFilter);
        std::vector<CredentialRecord> read;
        while (query.executeStep()) {
            read.push_back(ReadCredentialWithOwner(query));
            // A blank name is shown as " ", the same as a save stores an empty name.
            if (read.back().Name.empty()) read.back().Name = " ";
        }
        credentials = std::move(read);
        return kSuccess;
    });
}

Status CredentialStore::FindCredentialByValue(const std::string& value,
                                              std::vector<std::int32_t>& CredUIDs, bool& found,
                                              bool searchByPin) {
    return connection_.Run("FindCredentialByValue", [&](SQLite::Database& db) {
        // No join, so stock and ownerless credentials are found too.
        SQLite::Statement query(db, searchByPin
                                        ? "SELECT CredUID FROM Credential WHERE CredPlusPin = ?"
                                        : "SELECT CredUID FROM Credential WHERE CredValue = ?");
        query.bind(1, value);
        std::vector<std::int32_t> read;
        while (query.executeStep()) read.push_back(IntOf(query.getColumn(0)));
        found = !read.empty();
        CredUIDs = std::move(read);
        return kSuccess;
    });
}

Status CredentialStore::GetDuplicateCredentials(const CredentialRecord& credential,
                                                std::vector<DuplicateCredentialRow>& rows,
                                                bool handNumber, std::int32_t OwnerUserNumber) {
    return connection_.Run("GetDuplicateCredentials", [&](SQLite::Database& db) {
        const std::string select =
            "SELECT tblUser.LastName, tblUser.FirstName, tblUser.PersonInitial, "
            "Credential.CredPlusPin, Credential.CredUID FROM tblUser JOIN Credential "
            "ON tblUser.UserNumber = Credential.CredOwnersUID ";
        // In hand mode, every owned hand template row is read and filtered below; OwnerUserNumber
        // is unused, so the same person's other templates can be listed. Otherwise, any owned
        // credential with the same value belonging to another owner is listed.
        SQLite::Statement query(db, select +
                                        (handNumber ? "WHERE Credential.CredType = ?"
                                                    : "WHERE Credential.CredValue = ? AND "
                                                      "Credential.CredOwnersUID <> ?") +
                                        kByOwnerNameSql);
        if (handNumber) {
            query.bind(1, kHandTemplate);
        } else {
            query.bind(1, credential.Value);
            query.bind(2, OwnerUserNumber);
        }
        // Parsed once. If the credential's own CredPlusPin is not a number, hand mode lists
        // nothing.
        const auto handUser = HandUserNumber(credential.PlusPin);
        std::vector<DuplicateCredentialRow> found;
        while (query.executeStep()) {
            const std::int32_t uid = IntOf(query.getColumn("CredUID"));
            const std::string plusPin = TextOf(query.getColumn("CredPlusPin"));
            // The credential itself is skipped. Own "007" against another row's "7" gives 7 == 7,
            // so it is listed; against "70" it is skipped.
            if (handNumber &&
                (uid == credential.ID || !handUser || HandUserNumber(plusPin) != handUser)) {
                continue;
            }
            found.push_back({DuplicateOwnerName(query), uid, plusPin});
        }
        rows = std::move(found);
        return kSuccess;
    });
}

Status CredentialStore::CountCredentials(std::int32_t CredType, bool stockOnly, std::int32_t& qty) {
    return connection_.Run("CountCredentials", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db, stockOnly
                    ? "SELECT COUNT(*) FROM Credential WHERE CredOwnersUID = 0 AND CredType = ?"
                    : "SELECT COUNT(*) FROM Credential WHERE CredType = ?");
        query.bind(1, CredType);
        // COUNT(*) always yields one row, so the step's result need not be checked.
        query.executeStep();
        qty = IntOf(query.getColumn(0));
        return kSuccess;
    });
}

Status CredentialStore::GetAllCredQty(std::int32_t& TotalQtyAllCreds) {
    return connection_.Run("GetAllCredQty", [&](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT COUNT(*) FROM Credential");
        query.executeStep();
        TotalQtyAllCreds = IntOf(query.getColumn(0));
        return kSuccess;
    });
}

Status CredentialStore::GetOwnedCredQty(std::int32_t& Qty) {
    return connection_.Run("GetOwnedCredQty", [&](SQLite::Database& db) {
        // "> 0" leaves out stock (owner 0).
        Qty = IntOf(db.execAndGet("SELECT COUNT(*) FROM Credential WHERE CredOwnersUID > 0"));
        return kSuccess;
    });
}

}  // namespace tessera

/*
 * Lists, looks up, registers, renames and removes facilities in table Main of the master facility
 * database, matching names without regard to case and keying each row by FacilityNumber. Register
 * and Remove each run inside a NestedTransaction, so their lookup and their change see the same
 * rows; Remove also deletes the facility's TarnexIDs rows (HomeDB equal to its number). The other
 * methods run single statements with no transaction of their own. Check classifies a name and
 * number pair by running existence queries in a fixed order.
 */
#include "store/MasterFacilityFile.h"

#include <SQLiteCpp/Statement.h>

#include "store/NestedTransaction.h"
#include "store/StoreFile.h"

namespace tessera {

// db_ owns the connection for the object's whole life; every method runs its statements on it.
MasterFacilityFile::MasterFacilityFile(const std::filesystem::path& file)
    : db_(OpenStoreFile(file)) {}

MasterFacilityFile::~MasterFacilityFile() = default;

// Rows whose name is null, empty or only spaces are left out by the trim and coalesce test.
std::vector<MasterFacilityFile::Entry> MasterFacilityFile::Facilities() const {
    SQLite::Statement query(
        *db_,
        "SELECT FacilityNumber, FacilityName FROM Main WHERE trim(coalesce(FacilityName, '')) <> '' "
        "ORDER BY FacilityName COLLATE NOCASE");
    std::vector<Entry> entries;
    while (query.executeStep())
        entries.push_back({query.getColumn(0).getInt(), query.getColumn(1).getString()});
    return entries;
}

// True when at least one row's name equals name ignoring case, since executeStep reports whether a
// first row exists.
bool MasterFacilityFile::Contains(const std::string& name) const {
    SQLite::Statement query(*db_, "SELECT 1 FROM Main WHERE FacilityName = ? COLLATE NOCASE");
    query.bind(1, name);
    return query.executeStep();
}

// The savepoint makes the Contains test and the max + 1 read one unit; on the early return of 0 it
// is never committed, so the destructor undoes it. Numbers go one past the largest, not into gaps:
// with numbers 1, 2 and 5 stored the new one is 6, and an empty table gives 1.
std::int32_t MasterFacilityFile::Register(const std::string& name) {
    NestedTransaction transaction(*db_);
    if (Contains(name)) return 0;
    const std::int32_t number =
        db_->execAndGet("SELECT coalesce(max(FacilityNumber), 0) + 1 FROM Main").getInt();
    Add(name, number);
    transaction.commit();
    return number;
}

// Inserts exactly the name and number given, with no Contains or number test of its own.
void MasterFacilityFile::Add(const std::string& name, std::int32_t number) {
    SQLite::Statement insert(*db_, "INSERT INTO Main (FacilityNumber, FacilityName) VALUES (?, ?)");
    insert.bind(1, number);
    insert.bind(2, name);
    insert.exec();
}

// Order decides the result: an empty table gives kMasterNotRegistered, the exact pair kMasterOk,
// then a taken number kMasterNumberUsed, then a taken name kMasterNameUsed. With rows (3, "North")
// and (4, "South"): ("north", 3) is Ok, ("North", 4) is NumberUsed because the number test runs
// first, ("North", 9) is NameUsed, and ("East", 9) is NotRegistered.
MasterCheck MasterFacilityFile::Check(const std::string& name, std::int32_t number) const {
    // The number is bound before the name, matching the placeholder order of every condition
    // passed in; the condition "1" binds nothing.
    const auto matches = [&](const char* condition, bool byName, bool byNumber) {
        SQLite::Statement query(*db_, std::string("SELECT 1 FROM Main WHERE ") + condition);
        int index = 1;
        if (byNumber) query.bind(index++, number);
        if (byName) query.bind(index, name);
        return query.executeStep();
    };
    if (!matches("1", false, false)) return kMasterNotRegistered;
    if (matches("FacilityNumber = ? AND FacilityName = ? COLLATE NOCASE", true, true))
        return kMasterOk;
    if (matches("FacilityNumber = ?", false, true)) return kMasterNumberUsed;
    if (matches("FacilityName = ? COLLATE NOCASE", true, false)) return kMasterNameUsed;
    return kMasterNotRegistered;
}

// Renames every row whose name equals oldName ignoring case; when none matches nothing changes and
// no error is raised.
void MasterFacilityFile::Rename(const std::string& oldName, const std::string& newName) {
    SQLite::Statement update(
        *db_, "UPDATE Main SET FacilityName = ? WHERE FacilityName = ? COLLATE NOCASE");
    update.bind(1, newName);
    update.bind(2, oldName);
    update.exec();
}

// The number is read before the delete, because the row holding it is gone afterwards. When no row
// matches, 0 is returned and TarnexIDs is left alone. The delete removes every case variant of the
// name, but only the first found row's number has its TarnexIDs cleared.
std::int32_t MasterFacilityFile::Remove(const std::string& name) {
    NestedTransaction transaction(*db_);
    SQLite::Statement find(*db_,
                           "SELECT FacilityNumber FROM Main WHERE FacilityName = ? COLLATE NOCASE");
    find.bind(1, name);
    const std::int32_t number = find.executeStep() ? find.getColumn(0).getInt() : 0;
    SQLite::Statement remove(*db_, "DELETE FROM Main WHERE FacilityName = ? COLLATE NOCASE");
    remove.bind(1, name);
    remove.exec();
    if (number != 0) ClearTarnexIds(number);
    transaction.commit();
    return number;
}

void MasterFacilityFile::ClearTarnexIds(std::int32_t facilityNumber) {
    SQLite::Statement remove(*db_, "DELETE FROM TarnexIDs WHERE HomeDB = ?");
    remove.bind(1, facilityNumber);
    remove.exec();
}

}  // namespace tessera

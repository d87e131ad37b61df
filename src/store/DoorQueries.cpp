// Doors: programming dates, counts and name lists.

#include <SQLiteCpp/Statement.h>

#include <string_view>

#include "catalog/DeviceSpecFactory.h"
#include "store/DoorStore.h"
#include "store/NestedTransaction.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

// For single-row aggregates such as COUNT(*), which always yield one row, so the result of
// executeStep is not checked.
std::int32_t CountOf(SQLite::Database& db, const char* sql, std::int32_t argument) {
    SQLite::Statement query(db, sql);
    query.bind(1, argument);
    query.executeStep();
    return IntOf(query.getColumn(0));
}

// Appends each kept name followed by CR LF: names Front and Back give Front, CR LF, Back, CR LF;
// no kept names give an empty string.
std::string NameLines(SQLite::Statement& query, bool (*keep)(std::string_view)) {
    std::string lines;
    while (query.executeStep()) {
        const std::string name = TextOf(query.getColumn(0));
        if (keep(name)) lines += name + "\r\n";
    }
    return lines;
}

// Door file names come from the names: only letters and digits survive every programmer.
bool HasForbiddenCharacter(std::string_view name) {
    // True as soon as the name holds any listed punctuation or a space; an empty name has none and
    // passes.
    return name.find_first_of("`-=~!@#$%^&*()_+[]\\{};',./:\"<>? ") != std::string_view::npos;
}

// Filter that keeps every name, for lists already narrowed by their query.
bool Always(std::string_view) { return true; }

}  // namespace

// Prepared once and reset per door inside one transaction that commits only after the last door;
// it goes through Database() rather than Run, so the connection must already be open.
void DoorStore::MarkDoorsModified(const std::vector<std::int32_t>& doors, bool notProgrammed) {
    SQLite::Statement update(connection_.Database(), notProgrammed
                                                         ? "UPDATE Door SET LastModified = ?, "
                                                           "Programmed = 0 WHERE DoorNumber = ?"
                                                         : "UPDATE Door SET LastModified = ? "
                                                           "WHERE DoorNumber = ?");
    NestedTransaction transaction(connection_);
    for (const std::int32_t door : doors) {
        // The clock is read per door, so doors in one call can receive slightly different times.
        update.bind(1, connection_.Facility().GetClock().Now());
        update.bind(2, door);
        update.exec();
        update.reset();
    }
    transaction.commit();
}

void DoorStore::SetDoorsDate(const std::vector<std::int32_t>& DoorNumbers, const char* column,
                             OleDate date) {
    // Procedures: errors are ignored, as callers expect.
    connection_.Run("SetDoorsDate", [&](SQLite::Database& db) {
        SQLite::Statement update(
            db, std::string("UPDATE Door SET ") + column + " = ? WHERE DoorNumber = ?");
        NestedTransaction transaction(connection_);
        for (const std::int32_t door : DoorNumbers) {
            update.bind(1, date);
            update.bind(2, door);
            update.exec();
            update.reset();
        }
        transaction.commit();
        // Run's status is dropped, so a closed connection or engine error is only registered,
        // never reported to the caller.
        return kSuccess;
    });
}

void DoorStore::SetDoorsLastModifiedDate(const std::vector<std::int32_t>& DoorNumbers) {
    // One clock reading stamps every door in the list alike.
    SetDoorsDate(DoorNumbers, "LastModified", connection_.Facility().GetClock().Now());
}

void DoorStore::SetDoorLastModifiedDate(std::int32_t DoorNumber) {
    SetDoorsLastModifiedDate({DoorNumber});
}

void DoorStore::SetDoorsLastExportedDate(const std::vector<std::int32_t>& DoorNumbers,
                                         OleDate ExportDate) {
    SetDoorsDate(DoorNumbers, "LastExported", ExportDate);
}

void DoorStore::SetDoorsLastProgrammedDate(const std::vector<std::int32_t>& DoorNumbers,
                                           OleDate ProgramDate) {
    SetDoorsDate(DoorNumbers, "LastProgrammed", ProgramDate);
}

void DoorStore::SetDoorLastProgrammedDate(std::int32_t DoorNumber, OleDate ProgramDate) {
    SetDoorsLastProgrammedDate({DoorNumber}, ProgramDate);
}

Status DoorStore::ReadDoorDate(std::int32_t DoorNumber, const char* column, OleDate& date) {
    return connection_.Run("ReadDoorDate", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db, std::string("SELECT ") + column + " FROM Door WHERE DoorNumber = ?");
        query.bind(1, DoorNumber);
        // No such door: returns 0, distinct from kSuccess, and leaves date unchanged.
        if (!query.executeStep()) return Status{0};
        date = DateOf(query.getColumn(0));
        return kSuccess;
    });
}

Status DoorStore::GetDoorLastProgrammedDate(std::int32_t DoorNumber, OleDate& ProgramDate) {
    return ReadDoorDate(DoorNumber, "LastProgrammed", ProgramDate);
}

Status DoorStore::GetDoorLastModifiedDate(std::int32_t DoorNumber, OleDate& ModifyDate) {
    return ReadDoorDate(DoorNumber, "LastModified", ModifyDate);
}

Status DoorStore::GetDoorLastExportDate(std::int32_t DoorNumber, OleDate& ExportDate) {
    return ReadDoorDate(DoorNumber, "LastExported", ExportDate);
}

Status DoorStore::CountDoorsOfType(std::int32_t type, std::int32_t& qty) {
    return connection_.Run("CountDoorsOfType", [&](SQLite::Database& db) {
        qty = CountOf(db, "SELECT COUNT(*) FROM Door WHERE Type = ?", type);
        return kSuccess;
    });
}

Status DoorStore::GetDeviceToProgQty(std::int32_t& QtyDevicesToProgram) {
    // The trailing true makes failures of this count also go to the facility log.
    return connection_.Run(
        "GetDeviceToProgQty",
        [&](SQLite::Database& db) {
            // The dates decide, as when the door list is read: the stored flag is only brought
            // up to date by that read, so a change just made would not be counted yet.
            QtyDevicesToProgram = CountOf(
                db, "SELECT COUNT(*) FROM Door WHERE LastModified > LastProgrammed AND Type <> ?",
                6);
            return kSuccess;
        },
        true);
}

Status DoorStore::GetAccessRightCountByDoor(std::map<std::int32_t, std::int32_t>& AccessCount,
                                            std::int32_t& DoorCount) {
    return connection_.Run("GetAccessRightCountByDoor", [&](SQLite::Database& db) {
        // LEFT JOIN with COUNT(CredNumber) counts only matched Access rows, so a door with none
        // still appears, with 0 rather than 1.
        SQLite::Statement query(
            db,
            "SELECT Door.DoorNumber, COUNT(CredNumber) FROM Door LEFT JOIN Access "
            "ON Access.DoorNumber = Door.DoorNumber GROUP BY Door.DoorNumber "
            "ORDER BY Door.DoorNumber");
        std::map<std::int32_t, std::int32_t> counts;
        while (query.executeStep()) counts[IntOf(query.getColumn(0))] = IntOf(query.getColumn(1));
        DoorCount = static_cast<std::int32_t>(counts.size());
        // Filled locally and moved out last, so on failure neither output is touched; DoorCount
        // equals the number of doors.
        AccessCount = std::move(counts);
        return kSuccess;
    });
}

std::int32_t DoorStore::GetDoorAccessRightCount(std::int32_t doorID) {
    std::int32_t count = 0;
    const Status status = connection_.Run("GetDoorAccessRightCount", [&](SQLite::Database& db) {
        count = CountOf(db, "SELECT COUNT(*) FROM Access WHERE DoorNumber = ?", doorID);
        return kSuccess;
    });
    return status == kSuccess ? count : status;
}

Status DoorStore::IsDoorFull(std::int32_t DoorNumber, bool& Full) {
    return connection_.Run("IsDoorFull", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db,
            "SELECT Door.UserCapacity, COUNT(CredNumber) FROM Door LEFT JOIN Access "
            "ON Door.DoorNumber = Access.DoorNumber WHERE Door.DoorNumber = ? "
            "GROUP BY Door.DoorNumber, Door.UserCapacity");
        query.bind(1, DoorNumber);
        // A door number without a Door row reports full, so nothing is added to it.
        if (!query.executeStep()) {
            Full = true;
            return kSuccess;
        }
        const std::int32_t capacity = IntOf(query.getColumn(0));
        // Capacity 0 or below means full; otherwise full once the rows reach capacity: 50 rows
        // against 50 is full, 49 is not.
        Full = capacity <= 0 || IntOf(query.getColumn(1)) >= capacity;
        return kSuccess;
    });
}

Status DoorStore::GetDoorNumbers(std::vector<std::int32_t>& DoorNumbers) {
    return connection_.Run("GetDoorNumbers", [&](SQLite::Database& db) {
        // Ordered by rowid, the table's row order, not by door number.
        SQLite::Statement query(db, "SELECT DoorNumber FROM Door ORDER BY rowid");
        DoorNumbers.clear();
        while (query.executeStep()) DoorNumbers.push_back(IntOf(query.getColumn(0)));
        return kSuccess;
    });
}

Status DoorStore::GetDoorUIDsByType(std::int32_t Type, std::vector<std::int32_t>& DoorNumbers) {
    // Same row order as GetDoorNumbers, narrowed to one type.
    return connection_.Run("GetDoorUIDsByType", [&](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT DoorNumber FROM Door WHERE Type = ? ORDER BY rowid");
        query.bind(1, Type);
        DoorNumbers.clear();
        while (query.executeStep()) DoorNumbers.push_back(IntOf(query.getColumn(0)));
        return kSuccess;
    });
}

std::string DoorStore::GetDoorDupNames() {
    std::string names;
    connection_.Run("GetDoorDupNames", [&](SQLite::Database& db) {
        // Door files are named by the last eight characters of the door name.
        SQLite::Statement query(
            db,
            "SELECT DoorName FROM Door AS d WHERE upper(substr(d.DoorName, -8)) IN "
            "(SELECT upper(substr(DoorName, -8)) FROM Door WHERE d.DoorNumber <> DoorNumber) "
            "ORDER BY DoorName COLLATE NOCASE");
        names = NameLines(query, Always);
        return kSuccess;
    });
    return names;
}

std::string DoorStore::GetInvalidDoorNames() {
    std::string names;
    connection_.Run("GetInvalidDoorNames", [&](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT DoorName FROM Door ORDER BY rowid");
        // Keeps only the names HasForbiddenCharacter flags, in row order.
        names = NameLines(query, HasForbiddenCharacter);
        return kSuccess;
    });
    return names;
}

void DoorStore::RepairDoorCapacities() {
    // Runs outside Run, so it needs an open connection; with no transaction of its own, rows
    // repaired before a failure stay repaired unless a caller's transaction undoes them.
    SQLite::Database& db = connection_.Database();
    SQLite::Statement doors(
        db, "SELECT DoorNumber, Type FROM Door WHERE Type <> 6 AND UserCapacity = 0");
    SQLite::Statement repair(db, "UPDATE Door SET UserCapacity = ? WHERE DoorNumber = ?");
    while (doors.executeStep()) {
        // A device spec is built per door from its type and supplies the capacity written back.
        const auto lock = MakeDeviceSpec(IntOf(doors.getColumn(1)), connection_.Facility());
        repair.bind(1, lock->UserCapacity());
        repair.bind(2, IntOf(doors.getColumn(0)));
        repair.exec();
        // Reset before the next door so the update can be bound and run again.
        repair.reset();
    }
}

Status DoorStore::IsDoorNameUsed(const std::string& name, std::int32_t exceptDoor, bool& used) {
    return connection_.Run("IsDoorNameUsed", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db, "SELECT 1 FROM Door WHERE DoorName = ? COLLATE NOCASE AND DoorNumber <> ?");
        query.bind(1, name);
        query.bind(2, exceptDoor);
        used = query.executeStep();
        return kSuccess;
    });
}

Status DoorStore::GetDoorsExcept(std::int32_t exceptDoor, std::vector<DeviceRecord>& doors) {
    return connection_.Run("GetDoorsExcept", [&](SQLite::Database& db) {
        SQLite::Statement others(
            db,
            "SELECT DoorNumber, DoorName, Type, PropertyString FROM Door WHERE DoorNumber <> ?");
        others.bind(1, exceptDoor);
        doors.clear();
        while (others.executeStep()) {
            // Only the four selected fields are set; every other DeviceRecord field keeps its
            // default.
            DeviceRecord door;
            door.ID = IntOf(others.getColumn(0));
            door.Name = TextOf(others.getColumn(1));
            door.DevType = IntOf(others.getColumn(2));
            door.PropertyString = TextOf(others.getColumn(3));
            doors.push_back(std::move(door));
        }
        return kSuccess;
    });
}

}  // namespace tessera

// Doors: programming dates, counts and name lists.

#include <SQLiteCpp/Statement.h>

#include <string_view>

#include "store/DBConnection.h"
#include "store/NestedTransaction.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

std::int32_t CountOf(SQLite::Database& db, const char* sql, std::int32_t argument) {
    SQLite::Statement query(db, sql);
    query.bind(1, argument);
    query.executeStep();
    return IntOf(query.getColumn(0));
}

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
    return name.find_first_of("`-=~!@#$%^&*()_+[]\\{};',./:\"<>? ") != std::string_view::npos;
}

bool Always(std::string_view) { return true; }

}  // namespace

void clsDBConnection::SetDoorsDate(const std::vector<std::int32_t>& DoorNumbers, const char* column,
                                   OleDate date) {
    // Procedures: errors are ignored, as callers expect.
    Run("SetDoorsDate", [&](SQLite::Database& db) {
        SQLite::Statement update(
            db, std::string("UPDATE Door SET ") + column + " = ? WHERE DoorNumber = ?");
        NestedTransaction transaction(*this);
        for (const std::int32_t door : DoorNumbers) {
            update.bind(1, date);
            update.bind(2, door);
            update.exec();
            update.reset();
        }
        transaction.commit();
        return kSuccess;
    });
}

void clsDBConnection::SetDoorsLastModifiedDate(const std::vector<std::int32_t>& DoorNumbers) {
    SetDoorsDate(DoorNumbers, "LastModified", facility_.GetClock().Now());
}

void clsDBConnection::SetDoorLastModifiedDate(std::int32_t DoorNumber) {
    SetDoorsLastModifiedDate({DoorNumber});
}

void clsDBConnection::SetDoorsLastExportedDate(const std::vector<std::int32_t>& DoorNumbers,
                                               OleDate ExportDate) {
    SetDoorsDate(DoorNumbers, "LastExported", ExportDate);
}

void clsDBConnection::SetDoorsLastProgrammedDate(const std::vector<std::int32_t>& DoorNumbers,
                                                 OleDate ProgramDate) {
    SetDoorsDate(DoorNumbers, "LastProgrammed", ProgramDate);
}

void clsDBConnection::SetDoorLastProgrammedDate(std::int32_t DoorNumber, OleDate ProgramDate) {
    SetDoorsLastProgrammedDate({DoorNumber}, ProgramDate);
}

Status clsDBConnection::ReadDoorDate(std::int32_t DoorNumber, const char* column, OleDate& date) {
    return Run("ReadDoorDate", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db, std::string("SELECT ") + column + " FROM Door WHERE DoorNumber = ?");
        query.bind(1, DoorNumber);
        if (!query.executeStep()) return Status{0};
        date = DateOf(query.getColumn(0));
        return kSuccess;
    });
}

Status clsDBConnection::GetDoorLastProgrammedDate(std::int32_t DoorNumber, OleDate& ProgramDate) {
    return ReadDoorDate(DoorNumber, "LastProgrammed", ProgramDate);
}

Status clsDBConnection::GetDoorLastModifiedDate(std::int32_t DoorNumber, OleDate& ModifyDate) {
    return ReadDoorDate(DoorNumber, "LastModified", ModifyDate);
}

Status clsDBConnection::GetDoorLastExportDate(std::int32_t DoorNumber, OleDate& ExportDate) {
    return ReadDoorDate(DoorNumber, "LastExported", ExportDate);
}

Status clsDBConnection::CountDoorsOfType(std::int32_t type, std::int32_t& qty) {
    return Run("CountDoorsOfType", [&](SQLite::Database& db) {
        qty = CountOf(db, "SELECT COUNT(*) FROM Door WHERE Type = ?", type);
        return kSuccess;
    });
}

Status clsDBConnection::GetDeviceToProgQty(std::int32_t& QtyDevicesToProgram) {
    return Run(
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

Status clsDBConnection::GetAccessRightCountByDoor(std::map<std::int32_t, std::int32_t>& AccessCount,
                                                  std::int32_t& DoorCount) {
    return Run("GetAccessRightCountByDoor", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db,
            "SELECT Door.DoorNumber, COUNT(CredNumber) FROM Door LEFT JOIN Access "
            "ON Access.DoorNumber = Door.DoorNumber GROUP BY Door.DoorNumber "
            "ORDER BY Door.DoorNumber");
        std::map<std::int32_t, std::int32_t> counts;
        while (query.executeStep()) counts[IntOf(query.getColumn(0))] = IntOf(query.getColumn(1));
        DoorCount = static_cast<std::int32_t>(counts.size());
        AccessCount = std::move(counts);
        return kSuccess;
    });
}

std::int32_t clsDBConnection::GetDoorAccessRightCount(std::int32_t doorID) {
    std::int32_t count = 0;
    const Status status = Run("GetDoorAccessRightCount", [&](SQLite::Database& db) {
        count = CountOf(db, "SELECT COUNT(*) FROM Access WHERE DoorNumber = ?", doorID);
        return kSuccess;
    });
    return status == kSuccess ? count : status;
}

Status clsDBConnection::IsDoorFull(std::int32_t DoorNumber, bool& Full) {
    return Run("IsDoorFull", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db,
            "SELECT Door.UserCapacity, COUNT(CredNumber) FROM Door LEFT JOIN Access "
            "ON Door.DoorNumber = Access.DoorNumber WHERE Door.DoorNumber = ? "
            "GROUP BY Door.DoorNumber, Door.UserCapacity");
        query.bind(1, DoorNumber);
        if (!query.executeStep()) {
            Full = true;
            return kSuccess;
        }
        const std::int32_t capacity = IntOf(query.getColumn(0));
        Full = capacity <= 0 || IntOf(query.getColumn(1)) >= capacity;
        return kSuccess;
    });
}

Status clsDBConnection::GetDoorNumbers(std::vector<std::int32_t>& DoorNumbers) {
    return Run("GetDoorNumbers", [&](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT DoorNumber FROM Door ORDER BY rowid");
        DoorNumbers.clear();
        while (query.executeStep()) DoorNumbers.push_back(IntOf(query.getColumn(0)));
        return kSuccess;
    });
}

Status clsDBConnection::GetDoorUIDsByType(std::int32_t Type,
                                          std::vector<std::int32_t>& DoorNumbers) {
    return Run("GetDoorUIDsByType", [&](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT DoorNumber FROM Door WHERE Type = ? ORDER BY rowid");
        query.bind(1, Type);
        DoorNumbers.clear();
        while (query.executeStep()) DoorNumbers.push_back(IntOf(query.getColumn(0)));
        return kSuccess;
    });
}

std::string clsDBConnection::GetDoorDupNames() {
    std::string names;
    Run("GetDoorDupNames", [&](SQLite::Database& db) {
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

std::string clsDBConnection::GetInvalidDoorNames() {
    std::string names;
    Run("GetInvalidDoorNames", [&](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT DoorName FROM Door ORDER BY rowid");
        names = NameLines(query, HasForbiddenCharacter);
        return kSuccess;
    });
    return names;
}

}  // namespace tessera

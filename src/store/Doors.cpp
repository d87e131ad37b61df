// Doors: the Door rows and what hangs on them.

#include <SQLiteCpp/Statement.h>

#include "base/FieldValidator.h"
#include "store/DoorStore.h"
#include "store/NestedTransaction.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

// Returned by CheckDevice when the door name fails either of its two checks. The name is checked
// before the notes, so a record where both are wrong gets this status.
constexpr Status errDoorNameInvalid = AppError(45);

// Maps the current row of a Door query into a record. GetAllDevices passes false and GetDevice
// passes true, so only the single-door read fills UserCapacity and ReaderSetup. Programmed is
// derived here: a door whose two stamps are equal counts as programmed, and one modified a moment
// after its last programming does not.
DeviceRecord ReadDevice(SQLite::Statement& row, bool withStorageDetails) {
    DeviceRecord d;
    d.ID = IntOf(row.getColumn("DoorNumber"));
    d.Name = TextOf(row.getColumn("DoorName"));
    d.GroupName = TextOf(row.getColumn("DoorGroupName"));
    d.DevType = IntOf(row.getColumn("Type"));
    d.Notes = TextOf(row.getColumn("DoorNotes"));
    d.CredentialSupport = IntOf(row.getColumn("CredentialSupport"));
    d.PropertyString = TextOf(row.getColumn("PropertyString"));
    d.LastModified = DateOf(row.getColumn("LastModified"));
    d.LastExported = DateOf(row.getColumn("LastExported"));
    d.LastProgrammed = DateOf(row.getColumn("LastProgrammed"));
    // The dates decide; the stored flag is only brought up to date when the list is read.
    d.Programmed = !(d.LastModified > d.LastProgrammed);
    if (withStorageDetails) {
        d.UserCapacity = IntOf(row.getColumn("UserCapacity"));
        d.ReaderSetup = TextOf(row.getColumn("ReaderSetup"));
    }
    return d;
}

// SaveDevice calls this before it touches the database, so a failed check writes nothing. Empty
// notes pass without a check.
Status CheckDevice(const DeviceRecord& device) {
    // A door's name is one field of the locks' files and one line of every list.
    if (!IsFieldValid(device.Name, kFieldText, 1, 32) ||
        !IsFieldValid(device.Name, kFieldLineText, kNoLimit, kNoLimit))
        return errDoorNameInvalid;
    if (!device.Notes.empty() && !IsFieldValid(device.Notes, kFieldText, kNoLimit, 32))
        return errNotesInvalid;
    return kSuccess;
}

// This SET clause is shared by both paths of SaveDevice. Columns not taken from the record are
// given the fixed values written here on every save, replacing whatever they held.
constexpr const char* kDeviceValues =
    "DoorName = :DoorName, DoorGroupName = :DoorGroupName, DoorNotes = :DoorNotes, "
    "Programmed = :Programmed, LastModified = :LastModified, LastExported = :LastExported, "
    "LastProgrammed = :LastProgrammed, FirstPersonIn = -1, NetworkAddressComPort = '', "
    "Type = :Type, Connection = 0, ReaderNumber = 0, ReaderSetup = '', "
    "CredentialSupport = :CredentialSupport, PropertyString = :PropertyString, "
    "UserCapacity = :UserCapacity";

// Binds every named parameter of kDeviceValues except :ID, which is left to the caller because the
// new-door path learns it only after its insert. The names here must match the clause exactly.
void BindDevice(SQLite::Statement& s, const DeviceRecord& d) {
    s.bind(":DoorName", d.Name);
    s.bind(":DoorGroupName", d.GroupName);
    s.bind(":DoorNotes", d.Notes);
    s.bind(":Programmed", StoredBool(d.Programmed));
    s.bind(":LastModified", d.LastModified);
    s.bind(":LastExported", d.LastExported);
    s.bind(":LastProgrammed", d.LastProgrammed);
    s.bind(":Type", d.DevType);
    s.bind(":CredentialSupport", d.CredentialSupport);
    s.bind(":PropertyString", d.PropertyString);
    s.bind(":UserCapacity", d.UserCapacity);
}

}  // namespace

// A type of 0 lists every door; any other value lists only doors of that type. The list is sorted
// by name without regard to case. Each row's derived Programmed flag is written back inside the
// one transaction, and the caller's vector is replaced only after the commit.
Status DoorStore::GetAllDevices(std::vector<DeviceRecord>& devices, std::int32_t GetDeviceType) {
    return connection_.Run("GetAllDevices", [&](SQLite::Database& db) {
        NestedTransaction transaction(connection_);
        SQLite::Statement query(
            db, GetDeviceType != 0
                    ? "SELECT * FROM Door WHERE Type = ? ORDER BY DoorName COLLATE NOCASE"
                    : "SELECT * FROM Door ORDER BY DoorName COLLATE NOCASE");
        if (GetDeviceType != 0) query.bind(1, GetDeviceType);
        SQLite::Statement writeBack(db, "UPDATE Door SET Programmed = ? WHERE DoorNumber = ?");
        std::vector<DeviceRecord> read;
        while (query.executeStep()) {
            DeviceRecord device = ReadDevice(query, false);
            writeBack.bind(1, StoredBool(device.Programmed));
            writeBack.bind(2, device.ID);
            writeBack.exec();
            writeBack.reset();
            read.push_back(std::move(device));
        }
        transaction.commit();
        devices = std::move(read);
        return kSuccess;
    });
}

Status DoorStore::GetDevice(std::int32_t ID, DeviceRecord& device) {
    return connection_.Run("GetDevice", [&](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT * FROM Door WHERE DoorNumber = ?");
        query.bind(1, ID);
        // errNotFound when no door has this number, and the record is then left untouched.
        if (!query.executeStep()) return errNotFound;
        device = ReadDevice(query, true);
        return kSuccess;
    });
}

Status DoorStore::SaveDevice(DeviceRecord& device) {
    if (const Status invalid = CheckDevice(device); invalid != kSuccess) return invalid;
    return connection_.Run("SaveDevice", [&](SQLite::Database& db) {
        NestedTransaction transaction(connection_);
        // An ID of 0 marks a new door. Any other ID must name an existing row: an update that
        // changes anything but exactly one row returns errNotFound before the commit.
        if (device.ID != 0) {
            SQLite::Statement update(
                db, std::string("UPDATE Door SET ") + kDeviceValues + " WHERE DoorNumber = :ID");
            BindDevice(update, device);
            update.bind(":ID", device.ID);
            if (update.exec() != 1) return errNotFound;
        } else {
            // A new door is first inserted with the table's defaults and then filled by the same
            // UPDATE as an existing one. For example, an insert that yields rowid 17 is updated at
            // DoorNumber 17, and the record's ID becomes 17.
            SQLite::Statement insert(db, "INSERT INTO Door DEFAULT VALUES");
            insert.exec();
            const auto id = static_cast<std::int32_t>(db.getLastInsertRowid());
            SQLite::Statement update(
                db, std::string("UPDATE Door SET ") + kDeviceValues + " WHERE DoorNumber = :ID");
            BindDevice(update, device);
            update.bind(":ID", id);
            update.exec();
            device.ID = id;
        }
        transaction.commit();
        return kSuccess;
    });
}

Status DoorStore::DeleteDevice(std::int32_t ID) {
    return connection_.Run("DeleteDevice", [&](SQLite::Database& db) {
        // The door goes with everything that hangs on it, or not at all.
        NestedTransaction transaction(connection_);
        // Rows that refer to the door are deleted first and the Door row last. Success is reported
        // even when the number matched nothing.
        for (const char* sql :
             {"DELETE FROM Access WHERE DoorNumber = ?", "DELETE FROM DoorALM WHERE DoorNumber = ?",
              "DELETE FROM Audits WHERE AuDoorNumber = ?",
              "DELETE FROM Door WHERE DoorNumber = ?"}) {
            SQLite::Statement remove(db, sql);
            remove.bind(1, ID);
            remove.exec();
        }
        transaction.commit();
        return kSuccess;
    });
}

}  // namespace tessera

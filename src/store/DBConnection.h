#pragma once
// clsDBConnection: the one way the program reads and writes the open facility database.
// Operations return kSuccess (-1), errNotOpen, errNotFound, a validation code, or an engine
// error (EngineError) whose description is registered in the error collection. Values are
// always bound as parameters.

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Errors.h"
#include "app/Facility.h"
#include "store/Records.h"

namespace tessera {

class clsDBConnection {
public:
    // The facility object gives the clock for "now" and the log.
    explicit clsDBConnection(const clsFacility& facility);
    ~clsDBConnection();

    // --- connection
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& DBName() const { return dbName_; }
    Status OpenConnection(const std::filesystem::path& file);
    void CloseConnection();
    void ResetConnection();

    // --- people
    Status GetPerson(std::int32_t ID, PersonRecord& person);
    // Inserts (UserNumber 0, which then receives the new number) or updates. Returns
    // errUserNameChanged, also a success, when the stored name was different.
    Status SavePerson(PersonRecord& person);
    Status DeletePerson(std::int32_t ID);
    Status GetGroupNames(std::vector<std::string>& names);
    // SortOrder 2: by name then group; anything else: by group then name.
    Status GetPeopleList(std::vector<PeopleListRow>& rows, int SortOrder);
    // Criteria is matched as text anywhere in the field; FieldName must be a tblUser column.
    Status FindPeopleByField(std::vector<PeopleListRow>& rows, const std::string& FieldName,
                             const std::string& Criteria);

    // --- doors
    // Type 0 for every door; Programmed is recomputed and written back.
    Status GetAllDevices(std::vector<DeviceRecord>& devices, std::int32_t GetDeviceType = 0);
    Status GetDevice(std::int32_t ID, DeviceRecord& device);
    Status SaveDevice(DeviceRecord& device);
    Status DeleteDevice(std::int32_t ID);

    void SetDoorsLastModifiedDate(const std::vector<std::int32_t>& DoorNumbers);
    void SetDoorLastModifiedDate(std::int32_t DoorNumber);
    void SetDoorsLastExportedDate(const std::vector<std::int32_t>& DoorNumbers, OleDate ExportDate);
    void SetDoorsLastProgrammedDate(const std::vector<std::int32_t>& DoorNumbers,
                                    OleDate ProgramDate);
    void SetDoorLastProgrammedDate(std::int32_t DoorNumber, OleDate ProgramDate);
    // kSuccess when the door exists, else 0 with the date untouched.
    Status GetDoorLastProgrammedDate(std::int32_t DoorNumber, OleDate& ProgramDate);
    Status GetDoorLastModifiedDate(std::int32_t DoorNumber, OleDate& ModifyDate);
    Status GetDoorLastExportDate(std::int32_t DoorNumber, OleDate& ExportDate);

    Status GetQtyHarrowDevices(std::int32_t& Qty) { return CountDoorsOfType(1, Qty); }
    Status GetQtyTarnexDevices(std::int32_t& Qty) { return CountDoorsOfType(2, Qty); }
    Status GetQtyPalmgateIIDevices(std::int32_t& Qty) { return CountDoorsOfType(3, Qty); }
    Status GetQtyPalmgateQMDevices(std::int32_t& Qty) { return CountDoorsOfType(4, Qty); }
    Status GetQtyVantorDevices(std::int32_t& Qty) { return CountDoorsOfType(5, Qty); }
    Status GetQtyMechDevices(std::int32_t& Qty) { return CountDoorsOfType(6, Qty); }
    Status GetQtyDeadboltDevices(std::int32_t& Qty);
    Status GetQtyRL410Devices(std::int32_t& Qty) { return CountDoorsOfType(10, Qty); }
    Status GetQtyKP310Devices(std::int32_t& Qty) { return CountDoorsOfType(11, Qty); }
    Status GetQtyTR7000Devices(std::int32_t& Qty) { return CountDoorsOfType(12, Qty); }
    Status GetQtyRL411Devices(std::int32_t& Qty) { return CountDoorsOfType(13, Qty); }
    Status GetQtyKP320Devices(std::int32_t& Qty) { return CountDoorsOfType(14, Qty); }
    // Doors changed since their last programming, mechanical locks excluded.
    Status GetDeviceToProgQty(std::int32_t& QtyDevicesToProgram);
    // Access rows per door number (0 for a door without rows).
    Status GetAccessRightCountByDoor(std::map<std::int32_t, std::int32_t>& AccessCount,
                                     std::int32_t& DoorCount);
    // The number of Access rows of the door, or errNotOpen / an engine error.
    std::int32_t GetDoorAccessRightCount(std::int32_t doorID);
    Status IsDoorFull(std::int32_t DoorNumber, bool& Full);
    Status GetDoorNumbers(std::vector<std::int32_t>& DoorNumbers);
    Status GetDoorUIDsByType(std::int32_t Type, std::vector<std::int32_t>& DoorNumbers);
    // Names, each followed by CR LF; "" when none.
    std::string GetDoorDupNames();
    std::string GetInvalidDoorNames();

    // For the other record families of the data store.
    SQLite::Database& Database() { return *db_; }
    const clsFacility& Facility() const { return facility_; }

    // Runs body(db) when open: engine errors are registered and returned as a status, and an
    // open transaction is rolled back by its owner on the way out.
    template <typename Body>
    Status Run(const char* operation, Body body, bool logErrors = false) {
        if (!IsOpen()) return errNotOpen;
        try {
            return body(*db_);
        } catch (const std::exception& error) {
            return Failed(operation, error, logErrors);
        }
    }

private:
    Status Failed(const char* operation, const std::exception& error, bool logErrors);
    Status CountDoorsOfType(std::int32_t type, std::int32_t& qty);
    Status ReadDoorDate(std::int32_t DoorNumber, const char* column, OleDate& date);
    void SetDoorsDate(const std::vector<std::int32_t>& DoorNumbers, const char* column,
                      OleDate date);
    void MarkDoorsOfPersonModified(std::int32_t UserNumber, bool activationChanged,
                                   bool expirationChanged);

    const clsFacility& facility_;
    std::unique_ptr<SQLite::Database> db_;
    std::string dbName_;
};

}  // namespace tessera

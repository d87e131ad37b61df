#include "model/DoorEdit.h"

#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "store/ScheduleStore.h"

namespace tessera {
namespace {

std::int32_t GiveType(DoorEdit& edit, std::int32_t DeviceType, bool isNewDoor,
                      const clsFacility& facility) {
    clsDevice& door = edit.door;
    DoorLockFields fields{door.DevType, door.PropertyString, door.CredentialSupport,
                          door.UserCapacity};
    const std::int32_t offered =
        GiveDoorLockType(fields, DeviceType, isNewDoor, clsDeviceTypes(), facility);
    if (isNewDoor || DeviceType != door.DevType) {
        door.DevType = fields.Type;
        door.PropertyString = fields.PropertyString;
        door.CredentialSupport = fields.CredentialSupport;
        door.UserCapacity = fields.UserCapacity;
        door.ResetSpec();
    }
    return offered;
}

std::vector<std::int32_t> HolidaysOf(clsDBConnection& connection, std::int32_t door) {
    std::vector<HolidayRecord> holidays;
    ScheduleStore(connection).GetHolidays(holidays, door);
    std::vector<std::int32_t> numbers;
    for (const auto& holiday : holidays) numbers.push_back(holiday.Number);
    return numbers;
}

std::vector<std::int32_t> AutoUnlocksOf(clsDBConnection& connection, std::int32_t door) {
    std::vector<AutoUnlockRecord> autoUnlocks;
    ScheduleStore(connection).GetAutoUnlocks(autoUnlocks, door);
    std::vector<std::int32_t> numbers;
    for (const auto& autoUnlock : autoUnlocks) numbers.push_back(autoUnlock.Number);
    return numbers;
}

}  // namespace

DoorEdit NewDoorEdit(clsDBConnection& connection, std::int32_t DeviceType) {
    DoorEdit edit(connection);
    GiveType(edit, DeviceType, true, connection.Facility());
    edit.door.LastModified = connection.Facility().GetClock().Now();
    return edit;
}

Status LoadDoorEdit(clsDBConnection& connection, std::int32_t DoorNumber, DoorEdit& edit) {
    if (const Status read = edit.door.UpdateFromDB(DoorNumber); read != kSuccess) return read;
    edit.holidays = HolidaysOf(connection, DoorNumber);
    edit.autoUnlocks = AutoUnlocksOf(connection, DoorNumber);
    edit.vantorSetupRead = true;  // a stored door keeps what it had
    edit.resetPointID = edit.door.LastProgrammed == kResetPointMarker;
    return kSuccess;
}

std::int32_t ChangeDoorLockType(DoorEdit& edit, std::int32_t DeviceType,
                                const clsFacility& facility) {
    return GiveType(edit, DeviceType, false, facility);
}

}  // namespace tessera

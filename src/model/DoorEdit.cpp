/*
 * Builds and loads the DoorEdit that a door window works on. A new door takes a lock type's
 * defaults through GiveDoorLockType. A stored door is read together with the numbers of its linked
 * holidays and auto-unlocks. A type change goes through the same GiveType path, which is the only
 * place lock fields are written back into the door and its settings object is reset.
 */
#include "model/DoorEdit.h"

#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "store/ScheduleStore.h"

namespace tessera {
namespace {

std::int32_t GiveType(DoorEdit& edit, std::int32_t DeviceType, bool isNewDoor,
                      const clsFacility& facility) {
    clsDevice& door = edit.door;
    // GiveDoorLockType works on a copy of the four lock fields; they reach the door only below.
    DoorLockFields fields{door.DevType, door.PropertyString, door.CredentialSupport,
                          door.UserCapacity};
    const std::int32_t offered =
        GiveDoorLockType(fields, DeviceType, isNewDoor, clsDeviceTypes(), facility);
    // Keeping the same type on a stored door keeps the entered settings and the settings object. A
    // new door always takes the defaults, even when its type matches.
    if (isNewDoor || DeviceType != door.DevType) {
        door.DevType = fields.Type;
        door.PropertyString = fields.PropertyString;
        door.CredentialSupport = fields.CredentialSupport;
        door.UserCapacity = fields.UserCapacity;
        // The old settings object parsed the previous string; dropping it makes LockSpec rebuild
        // from the new type and string.
        door.ResetSpec();
    }
    return offered;
}

template <typename Record>
std::vector<std::int32_t> NumbersOf(const std::vector<Record>& events) {
    std::vector<std::int32_t> numbers;
    for (const auto& event : events) numbers.push_back(event.Number);
    return numbers;
}

}  // namespace

DoorEdit NewDoorEdit(clsDBConnection& connection, std::int32_t DeviceType) {
    DoorEdit edit(connection);
    GiveType(edit, DeviceType, true, connection.Facility());
    // A new door is stamped with the facility clock's time when it is created.
    edit.door.LastModified = connection.Facility().GetClock().Now();
    return edit;
}

Status LoadDoorEdit(clsDBConnection& connection, std::int32_t DoorNumber, DoorEdit& edit) {
    if (const Status read = edit.door.UpdateFromDB(DoorNumber); read != kSuccess) return read;
    std::vector<HolidayRecord> holidays;
    std::vector<AutoUnlockRecord> autoUnlocks;
    ScheduleStore schedules(connection);
    if (const Status read = schedules.GetHolidays(holidays, DoorNumber); read != kSuccess)
        return read;
    if (const Status read = schedules.GetAutoUnlocks(autoUnlocks, DoorNumber); read != kSuccess)
        return read;
    edit.holidays = NumbersOf(holidays);
    edit.autoUnlocks = NumbersOf(autoUnlocks);
    // This flag makes the save rules skip the Vantor setup question for a door read from the
    // store.
    edit.vantorSetupRead = true;  // a stored door keeps what it had
    // Exact equality with the marker turns the option back on; for example, a LastProgrammed of
    // 1/1440 sets resetPointID to true.
    edit.resetPointID = edit.door.LastProgrammed == kResetPointMarker;
    return kSuccess;
}

std::int32_t ChangeDoorLockType(DoorEdit& edit, std::int32_t DeviceType,
                                const clsFacility& facility) {
    return GiveType(edit, DeviceType, false, facility);
}

}  // namespace tessera

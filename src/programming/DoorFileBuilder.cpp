// One door's program file from its rights, calendar and the facility's time zones.

#include "audit/UserListFile.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"
#include "catalog/OfflineLockSpecs.h"
#include "platform/Files.h"
#include "platform/StagedFiles.h"
#include "programming/DoorProgramFile.h"
#include "programming/ExportedUserEntry.h"
#include "programming/GenerationRun.h"
#include "store/AccessRightStore.h"
#include "store/DoorStore.h"
#include "store/NestedTransaction.h"
#include "store/ScheduleStore.h"

namespace tessera {
namespace {

// Prefix of every log entry this file writes.
const std::string kLog = "frmExportProgram.CreateDoorFile: ";

// QM locks and the types kDV1800 through kKP320 keep a list of exported users; Palmgate QM does
// not.
bool KeepsUserList(std::int32_t type) {
    return type == kQMLock || (type >= kDV1800 && type <= kKP320);
}

// Every failure here is logged and skipped, so the door file is still written with whatever
// loaded.
void AddCalendarAndTimeZones(clsDBConnection& connection, const clsFacility& facility,
                             std::int32_t door, clsFileDoorProg& file) {
    std::vector<AutoUnlockRecord> autoUnlocks;
    if (ScheduleStore(connection).GetAutoUnlocks(autoUnlocks, door) != kSuccess)
        facility.WriteLogEntry(kLog + "Unable to Upodate Auto Unlocks");
    std::vector<HolidayRecord> holidays;
    if (ScheduleStore(connection).GetHolidays(holidays, door) != kSuccess)
        facility.WriteLogEntry(kLog + "Unable to Update Holidays");
    for (const auto& autoUnlock : autoUnlocks) {
        if (!file.AddAutoUnlockString(autoUnlock.ProgString))
            facility.WriteLogEntry(kLog + "Unable to Add Auto Unlock");
    }
    for (const auto& holiday : holidays) {
        if (!file.AddHolidayString(holiday.ProgString))
            facility.WriteLogEntry(kLog + "Unable to Holiday");
    }
    // Time zones 1 to 8 are read one by one; a zone that fails to load or does not fit is left
    // out.
    for (std::int32_t number = 1; number <= 8; ++number) {
        TimeZoneRecord zone;
        if (ScheduleStore(connection).GetTimeZone(number, zone) != kSuccess ||
            !file.AddTimeZoneString(zone.ProgString)) {
            facility.WriteLogEntry(kLog + "Unable to Add Time Zone");
        }
    }
}

// Beside the door file, so the list outlives a working copy dropped after a crash.
void WriteUserListFile(const clsFacility& facility, const std::filesystem::path& folder,
                       const clsFileDoorProg& file, const clsExportedUserEntry& users) {
    // A failed write is only logged, so the door file still counts as written.
    try {
        WriteSetFile(folder / UserListFileName(file.DoorFileName()),
                        UserListFileText(file.DateStamp(), users.UserString()));
    } catch (const std::exception&) {
        facility.WriteLogEntry(kLog + "User List File Not Written");
    }
}

}  // namespace

// False only when the door cannot be read or its file cannot be written; written is set only after
// a successful write.
bool CreateDoorFile(clsDBConnection& connection, std::int32_t DoorNumber, OleDate runTime,
                    const std::filesystem::path& folder, std::filesystem::path& written) {
    const clsFacility& facility = connection.Facility();
    DeviceRecord door;
    if (DoorStore(connection).GetDevice(DoorNumber, door) != kSuccess) return false;
    std::vector<clsAccessRight> rights;
    // Without rights the file is still built, with no user lines.
    if (AccessRightStore(connection).GetRightsByDoor(rights, DoorNumber) != kSuccess) {
        facility.WriteLogEntry(kLog + "Unable to Get Access Rights by Door");
    }
    // The stored property string overrides the type's defaults; first person in comes only from
    // offline lock specs and lock leave only from deadbolt specs, otherwise false and 0.
    auto lockSpec = MakeDeviceSpec(door.DevType, facility);
    if (!door.PropertyString.empty()) lockSpec->SetPropertyString(door.PropertyString);
    const auto* offline = dynamic_cast<const clsOfflineLockSpec*>(lockSpec.get());
    const auto* deadbolt = dynamic_cast<const clsDeadboltSpec*>(lockSpec.get());
    const bool firstPersonIn = offline && offline->UseFPI();
    const std::uint8_t lockLeave = deadbolt ? deadbolt->DisableLockLeave() : 0;

    clsFileDoorProg file(facility);
    clsExportedUserEntry users;
    for (const auto& right : rights) {
        file.AddAccessRight(right.PersonFullName, right.CredentialFunction, right.CredentialType,
                            right.CredentialValue, right.timeZone, right.CredentialPlusPin,
                            right.CredID, right.PersonExpiration, right.PersonActivation,
                            door.DevType);
        if (KeepsUserList(door.DevType))
            users.AddUser(right.PersonFullName, ExportedFunctionCode(right.CredentialFunction));
    }
    AddCalendarAndTimeZones(connection, facility, DoorNumber, file);
    // Group name "None" and group number 1 are fixed, so the file name's group part is always 001.
    file.SetHeaderInfo(door.Name, door.DevType, DoorNumber, runTime, "None", 1, firstPersonIn,
                       facility.DayLightSavingsTimeEnabled, lockLeave);
    // A failed SetPath is only logged; WriteFile then refuses the still empty path and the
    // function returns false.
    if (!file.SetPath(folder)) facility.WriteLogEntry(kLog + "Unable to Set Export Path");
    if (!file.WriteFile()) {
        facility.WriteLogEntry(kLog + "Door File Not Written");
        return false;
    }
    facility.WriteLogEntry(kLog + "Door File Written");
    written = folder / file.DoorFileName();
    // Types without a user list stop here.
    if (!KeepsUserList(door.DevType)) return true;
    facility.WriteLogEntry(kLog + "Saving Exported Users");
    users.DoorFileName = file.DoorFileName();
    users.SetDateStamp(runTime);
    WriteUserListFile(facility, folder, file, users);
    // The new list and the removal of the older ones are one commit.
    bool saved = false;
    // The lambda always returns kSuccess, and saved carries the outcome. The transaction commits
    // only when both the save and the removal succeed.
    connection.Run("SaveExportedUsers", [&](SQLite::Database&) {
        NestedTransaction transaction(connection);
        saved = users.Save(connection) == kSuccess &&
                users.DeleteOlderEntries(connection) == kSuccess;
        if (saved) transaction.commit();
        return kSuccess;
    });
    facility.WriteLogEntry(kLog + "Exported Users for " + file.DoorFileName() + " on " +
                           file.DateStamp() + (saved ? " Saved" : " NOT Saved"));
    // An unsaved list is only logged; the door file stands and true is returned.
    return true;
}

}  // namespace tessera

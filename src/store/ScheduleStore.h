#pragma once
// The schedules: time zones, holidays, auto-unlocks and the doors they are linked to.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"
#include "store/ScheduleRecords.h"

namespace tessera {

// The first part a stored holiday lacks.
enum class HolidayGap { Name, Start, End, Mode };

class ScheduleStore {
public:
    explicit ScheduleStore(clsDBConnection& connection) : connection_(connection) {}

    Status GetTimeZone(std::int32_t inNumber, TimeZoneRecord& timeZone);
    // Builds TZWeekdays and TZProgString. Returns 0 with nothing written for time zone 1, a
    // refused name, a mask without a day, or a time zone row that does not exist.
    Status SaveTimeZone(std::int32_t Number, const std::string& Name, OleDate StartTime,
                        OleDate EndTime, const std::string& DOWMask);

    // Resets the time zone to "Undefined" and takes it out of every access right.
    Status ClearTimeZone(std::int32_t Number);

    // --- holidays and auto-unlocks
    Status GetHolidayByNumber(std::int32_t Number, HolidayRecord& holiday);
    Status GetHolidayByName(const std::string& Name, HolidayRecord& holiday);
    // Updates the holiday of that number, or adds one and gives it its new number.
    Status SaveHoliday(HolidayRecord& holiday);
    // Every holiday by name, or (DoorNumber not 0) those linked to the door.
    Status GetHolidays(std::vector<HolidayRecord>& holidays, std::int32_t DoorNumber = 0);
    Status GetAutoUnlockByNumber(std::int32_t Number, AutoUnlockRecord& autoUnlock);
    Status GetAutoUnlockByName(const std::string& Name, AutoUnlockRecord& autoUnlock);
    Status SaveAutoUnlock(AutoUnlockRecord& autoUnlock);
    Status GetAutoUnlocks(std::vector<AutoUnlockRecord>& autoUnlocks, std::int32_t DoorNumber = 0);
    // The other auto-unlocks sharing a weekday and a moment (end points included) with this one;
    // errAutoUnlockNotFound when it does not exist. An engine error is also shown through ui.
    Status GetOverlappingAutoUnlocks(std::int32_t AutoUnlockNumber,
                                     std::vector<std::int32_t>& Numbers, Ui& ui);

    // --- door calendar links (DoorALM)
    Status AddHolidayToDoor(std::int32_t DoorNumber, std::int32_t HolidayNumber,
                            const std::string& HolidayName);
    // errDoorCalendarLink when the link already exists.
    Status AddAutoUnlockToDoor(std::int32_t DoorNumber, std::int32_t AutoUnlockNumber,
                               const std::string& AutoUnlockName);
    Status RemoveHolidayFromDoor(std::int32_t DoorNumber, std::int32_t HolidayNumber);
    // errDoorCalendarLink when there is no such link.
    Status RemoveAutoUnlockFromDoor(std::int32_t DoorNumber, std::int32_t AutoUnlockNumber);
    Status DeleteAllHolidaysFromDoor(std::int32_t DoorNumber, std::int32_t& RecordsAffected);
    Status DeleteAllAutoUnlocksFromDoor(std::int32_t DoorNumber, std::int32_t& RecordsAffected);
    Status GetDoorsOfEvent(DoorEventType type, std::int32_t EventNumber,
                           std::vector<std::int32_t>& DoorNumbers);
    // LastModified = now and Programmed = False on the doors linked to the event.
    Status MarkDoorsOfEventModified(DoorEventType type, std::int32_t EventNumber);
    // Deletes the holiday or auto-unlock with its links; its doors are marked modified.
    Status DeleteCalendarEvent(DoorEventType type, std::int32_t EventNumber);
    // After a time zone changed: any door may use it.
    Status MarkEveryDoorModified();
    // Unlinks the holiday from the doors whose type does not take its mode.
    Status VerifyHolidayDoorAssignments(std::int32_t HolidayNumber, std::int32_t& DoorsAffected);

    // Door links whose door is gone; 0 when they cannot be counted.
    std::int64_t CountOrphanDoorLinks();
    // One gap for each holiday with a part missing; none when they cannot be read.
    std::vector<HolidayGap> GetHolidayGaps();

private:
    Status AddDoorLink(DoorEventType type, std::int32_t DoorNumber, std::int32_t EventNumber,
                       const std::string& EventName, bool refuseDuplicate);
    Status RemoveDoorLink(DoorEventType type, std::int32_t DoorNumber, std::int32_t EventNumber,
                          bool refuseMissing);
    Status RemoveDoorLinksOfType(DoorEventType type, std::int32_t DoorNumber,
                                 std::int32_t& RecordsAffected);

    clsDBConnection& connection_;
};

}  // namespace tessera

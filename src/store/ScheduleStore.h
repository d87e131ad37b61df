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

    [[nodiscard]] Status GetTimeZone(std::int32_t inNumber, TimeZoneRecord& timeZone);
    // Builds TZWeekdays and TZProgString. Returns 0 with nothing written for time zone 1, a
    // refused name, a mask without a day, or a time zone row that does not exist.
    [[nodiscard]] Status SaveTimeZone(std::int32_t Number, const std::string& Name,
                                      OleDate StartTime, OleDate EndTime,
                                      const std::string& DOWMask);

    // Resets the time zone to "Undefined" and takes it out of every access right.
    [[nodiscard]] Status ClearTimeZone(std::int32_t Number);

    // --- holidays and auto-unlocks
    [[nodiscard]] Status GetHolidayByNumber(std::int32_t Number, HolidayRecord& holiday);
    [[nodiscard]] Status GetHolidayByName(const std::string& Name, HolidayRecord& holiday);
    // Updates the holiday of that number, or adds one and gives it its new number.
    [[nodiscard]] Status SaveHoliday(HolidayRecord& holiday);
    // Every holiday by name, or (DoorNumber not 0) those linked to the door.
    [[nodiscard]] Status GetHolidays(std::vector<HolidayRecord>& holidays,
                                     std::int32_t DoorNumber = 0);
    [[nodiscard]] Status GetAutoUnlockByNumber(std::int32_t Number, AutoUnlockRecord& autoUnlock);
    [[nodiscard]] Status GetAutoUnlockByName(const std::string& Name, AutoUnlockRecord& autoUnlock);
    [[nodiscard]] Status SaveAutoUnlock(AutoUnlockRecord& autoUnlock);
    [[nodiscard]] Status GetAutoUnlocks(std::vector<AutoUnlockRecord>& autoUnlocks,
                                        std::int32_t DoorNumber = 0);
    // The other auto-unlocks sharing a weekday and a moment (end points included) with this one;
    // errAutoUnlockNotFound when it does not exist. An engine error is also shown through ui.
    [[nodiscard]] Status GetOverlappingAutoUnlocks(std::int32_t AutoUnlockNumber,
                                                   std::vector<std::int32_t>& Numbers, Ui& ui);

    // --- door calendar links (DoorALM)
    [[nodiscard]] Status AddHolidayToDoor(std::int32_t DoorNumber, std::int32_t HolidayNumber,
                                          const std::string& HolidayName);
    // errDoorCalendarLink when the link already exists.
    [[nodiscard]] Status AddAutoUnlockToDoor(std::int32_t DoorNumber, std::int32_t AutoUnlockNumber,
                                             const std::string& AutoUnlockName);
    [[nodiscard]] Status RemoveHolidayFromDoor(std::int32_t DoorNumber, std::int32_t HolidayNumber);
    // errDoorCalendarLink when there is no such link.
    [[nodiscard]] Status RemoveAutoUnlockFromDoor(std::int32_t DoorNumber,
                                                  std::int32_t AutoUnlockNumber);
    [[nodiscard]] Status DeleteAllHolidaysFromDoor(std::int32_t DoorNumber,
                                                   std::int32_t& RecordsAffected);
    [[nodiscard]] Status DeleteAllAutoUnlocksFromDoor(std::int32_t DoorNumber,
                                                      std::int32_t& RecordsAffected);
    [[nodiscard]] Status GetDoorsOfEvent(DoorEventType type, std::int32_t EventNumber,
                                         std::vector<std::int32_t>& DoorNumbers);
    // LastModified = now and Programmed = False on the doors linked to the event.
    [[nodiscard]] Status MarkDoorsOfEventModified(DoorEventType type, std::int32_t EventNumber);
    // Deletes the holiday or auto-unlock with its links; its doors are marked modified.
    [[nodiscard]] Status DeleteCalendarEvent(DoorEventType type, std::int32_t EventNumber);
    // After a time zone changed: any door may use it.
    [[nodiscard]] Status MarkEveryDoorModified();
    // Unlinks the holiday from the doors whose type does not take its mode.
    [[nodiscard]] Status VerifyHolidayDoorAssignments(std::int32_t HolidayNumber,
                                                      std::int32_t& DoorsAffected);

    // Door links whose door is gone; 0 when they cannot be counted.
    std::int64_t CountOrphanDoorLinks();
    // One gap for each holiday with a part missing; none when they cannot be read.
    std::vector<HolidayGap> GetHolidayGaps();

private:
    [[nodiscard]] Status AddDoorLink(DoorEventType type, std::int32_t DoorNumber,
                                     std::int32_t EventNumber, const std::string& EventName,
                                     bool refuseDuplicate);
    [[nodiscard]] Status RemoveDoorLink(DoorEventType type, std::int32_t DoorNumber,
                                        std::int32_t EventNumber, bool refuseMissing);
    [[nodiscard]] Status RemoveDoorLinksOfType(DoorEventType type, std::int32_t DoorNumber,
                                               std::int32_t& RecordsAffected);

    clsDBConnection& connection_;
};

}  // namespace tessera

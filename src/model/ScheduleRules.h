#pragma once
// The Almanac's rules for time zones, holidays and auto-unlocks, with their messages. Every
// change that reaches doors marks them modified so the next generation run writes them.

#include <optional>
#include <string>
#include <vector>

#include "platform/Ui.h"
#include "store/DBConnection.h"
#include "store/ScheduleRecords.h"

namespace tessera {

struct TimeZoneEntry {
    std::int32_t Number = 0;
    std::string Name;
    OleDate StartTime = 0;
    OleDate EndTime = 0;
    std::string DOWMask;  // seven "0"/"1", Sunday first
};

// An undefined time zone for a new entry; nullopt after telling that all are defined.
std::optional<std::int32_t> NewTimeZoneSlot(clsDBConnection& connection, Ui& ui);
// Checks, saves and marks every door modified. 0 when refused (the person was told).
Status SaveTimeZoneWithRules(const TimeZoneEntry& entry, clsDBConnection& connection, Ui& ui);
// Asks, resets the time zone to "Undefined" and removes it from every right.
Status DeleteTimeZoneWithRules(std::int32_t Number, clsDBConnection& connection, Ui& ui);

// Checks (unique name, end after start, no overlap), builds the program string, saves and
// marks the holiday's doors modified. A new holiday receives its number.
Status SaveHolidayWithRules(HolidayRecord& holiday, clsDBConnection& connection, Ui& ui);
Status DeleteHolidayWithRules(std::int32_t Number, clsDBConnection& connection, Ui& ui);

// Checks (days, unique name, no midnight span, equal times notice), saves, marks the doors
// modified and offers to unlink it from doors where it now overlaps another auto-unlock.
Status SaveAutoUnlockWithRules(AutoUnlockRecord& autoUnlock, clsDBConnection& connection, Ui& ui);
Status DeleteAutoUnlockWithRules(std::int32_t Number, clsDBConnection& connection, Ui& ui);

// The door's calendar becomes the chosen holidays and auto-unlocks when its device holds that
// many; a door whose calendar changed is marked modified. 0 when refused (the person was told).
Status SaveDoorCalendarWithRules(std::int32_t DoorNumber, const std::vector<std::int32_t>& holidays,
                                 const std::vector<std::int32_t>& autoUnlocks,
                                 clsDBConnection& connection, const clsFacility& facility, Ui& ui);

// The Almanac's checks when it opens: orphan calendar links and holidays missing data.
void CheckAlmanacConsistency(clsDBConnection& connection, Ui& ui);

}  // namespace tessera

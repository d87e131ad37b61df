#pragma once
// The text encodings of schedules that the door program files carry unchanged: weekday masks,
// time zone, auto-unlock and holiday program strings, and an access right's time zone flags.

#include <cstdint>
#include <string>

#include "base/Errors.h"
#include "platform/OleDate.h"

namespace tessera {

// A right's time zone flags: position n is "1" when time zone n applies.
inline constexpr const char* kNewRightTZInfo = "10000000";

// Holiday modes, as HolidayMode and the door types' HolidayTypesSupported masks hold them.
enum HolidayModeCode : std::int32_t {
    kHolidayPassage = 1,
    kHolidaySecure = 2,
    kHolidayLockout = 4
};

// Seven "1"/"0" characters, Sunday first: a longer mask is cut, a shorter one filled with "0".
std::string SevenDayMask(const std::string& DOWMask);
// The weekday byte (Sunday = bit 0) as two upper-case hexadecimal digits.
std::string WeekdayByte(const std::string& DOWMask);

// The stored time zone strings: the midnight flag is "1" when the end is not later than the
// start (the time zone runs past midnight, or start equals end).
std::string TZWeekdays(OleDate StartTime, OleDate EndTime, const std::string& DOWMask);
std::string TZProgString(OleDate StartTime, OleDate EndTime, const std::string& DOWMask);

// The door file's time zone string: its midnight flag is "1" only when the end is earlier.
Status MakeTimeZoneProgString(OleDate StartTime, OleDate EndTime, const std::string& DOWMask,
                              std::string& ProgString);
// Passage at the start and secure at the end; only the secure event when both are equal.
Status MakeAutoProgString(OleDate StartTime, OleDate EndTime, const std::string& DOWMask,
                          std::string& ProgString);
Status MakeHolidayProgString(OleDate StartDateTime, OleDate EndDateTime, std::int32_t mode,
                             std::string& ProgString);

}  // namespace tessera

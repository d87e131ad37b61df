#pragma once
// The time zone table a hand reader keeps: a 12 x 31 holiday calendar and 60 slots of four
// intervals. Times are counted in 6-minute units from midnight (08:00 is 80, 23:59 is 239);
// an interval's day mask has Sunday as bit 0. An interval without days is a free place.

#include <array>
#include <cstdint>
#include <string>

#include "platform/OleDate.h"

namespace tessera {

inline constexpr int kTimeZoneSlots = 60;
inline constexpr int kIntervalsPerSlot = 4;
inline constexpr int kHolidayMonths = 12;
inline constexpr int kHolidayDays = 31;
inline constexpr std::uint8_t kLastTimeUnit = 239;

// The door's auto-unlocks share slot 0; time zone n of the facility has slot n.
inline constexpr int kAutoUnlockSlot = 0;

struct TimeInterval {
    std::uint8_t Start = 0;
    std::uint8_t End = 0;
    std::uint8_t Days = 0;
    bool operator==(const TimeInterval&) const = default;
};

using TimeZoneSlot = std::array<TimeInterval, kIntervalsPerSlot>;

struct HandReaderTimeTable {
    // Holidays[month - 1][day - 1]: the holiday mode of that day, 0 for an ordinary day.
    std::array<std::array<std::uint32_t, kHolidayDays>, kHolidayMonths> Holidays{};
    std::array<TimeZoneSlot, kTimeZoneSlots> Slots{};
    bool operator==(const HandReaderTimeTable&) const = default;
};

// The time of day of an OLE date in 6-minute units.
std::uint8_t TimeUnits(OleDate time);

// The weekday mask ("1"/"0", Sunday first) as a day mask.
std::uint8_t DayMask(const std::string& DOWMask);

// Puts the daily span from start to end on the given days into the slot. A span whose end is
// earlier than its start runs past midnight and takes two intervals: to 23:59, and from 00:00
// on the following days. False, with the slot unchanged, when the slot has no room.
bool AddDailySpan(HandReaderTimeTable& table, int slot, OleDate start, OleDate end,
                  std::uint8_t days);

// Marks every calendar day from the start's date to the end's with the mode; an end at
// midnight closes the holiday before that day begins.
void AddHoliday(HandReaderTimeTable& table, OleDate start, OleDate end, std::uint32_t mode);

}  // namespace tessera

/*
 * Fills a hand reader's time zone table from OLE dates. Daily spans go into the four places of a
 * slot and are split at midnight when they cross it; holidays mark the month-by-day calendar.
 * Times are reduced to 6-minute units and days to a seven-bit mask.
 */
#include "model/HandReaderTimeTable.h"

#include <algorithm>
#include <vector>

namespace tessera {
namespace {

constexpr int kMinutesPerUnit = 6;
constexpr std::uint8_t kAllDays = 0x7F;
// A longer holiday already covers every day of the calendar.
constexpr int kDaysInLongestYear = 366;

int MinuteOfDay(OleDate time) {
    const CivilDateTime t = FromOleDate(time);
    return t.hour * 60 + t.minute;
}

bool IsMidnight(OleDate moment) {
    const CivilDateTime t = FromOleDate(moment);
    return t.hour == 0 && t.minute == 0 && t.second == 0;
}

// Each day moves to the next; Saturday wraps to Sunday.
std::uint8_t FollowingDays(std::uint8_t days) {
    // Saturday (0x40) becomes Sunday (0x01); Friday and Saturday (0x60) become Saturday and Sunday
    // (0x41).
    return static_cast<std::uint8_t>(((days << 1) | (days >> 6)) & kAllDays);
}

std::vector<TimeInterval> SpanIntervals(OleDate start, OleDate end, std::uint8_t days) {
    const std::uint8_t from = TimeUnits(start);
    const std::uint8_t to = TimeUnits(end);
    // Times are compared in minutes: 22:00 to 06:00 gives 220–239 on the days and 0–60 on the
    // following days. Equal times give one interval.
    if (MinuteOfDay(end) >= MinuteOfDay(start)) return {{from, to, days}};
    return {{from, kLastTimeUnit, days}, {0, to, FollowingDays(days)}};
}

}  // namespace

std::uint8_t TimeUnits(OleDate time) {
    // Rounds down and ignores seconds, so 08:05 is 80.
    return static_cast<std::uint8_t>(MinuteOfDay(time) / kMinutesPerUnit);
}

std::uint8_t DayMask(const std::string& DOWMask) {
    std::uint8_t mask = 0;
    // "0111110" gives 0x3E (Monday to Friday); a shorter string leaves the missing days off.
    for (std::size_t day = 0; day < 7 && day < DOWMask.size(); ++day) {
        if (DOWMask[day] == '1') mask |= static_cast<std::uint8_t>(1u << day);
    }
    return mask;
}

bool AddDailySpan(HandReaderTimeTable& table, int slot, OleDate start, OleDate end,
                  std::uint8_t days) {
    // Nothing is written, because an interval with no days would read as a free place.
    if (days == 0) return true;
    if (slot < 0 || slot >= kTimeZoneSlots) return false;
    TimeZoneSlot& places = table.Slots[static_cast<std::size_t>(slot)];
    const auto isFree = [](const TimeInterval& place) { return place.Days == 0; };
    const std::vector<TimeInterval> intervals = SpanIntervals(start, end, days);
    // Room for every interval is counted before any is written; each interval then takes the first
    // free place.
    if (std::count_if(places.begin(), places.end(), isFree) <
        static_cast<std::ptrdiff_t>(intervals.size())) {
        return false;
    }
    for (const TimeInterval& interval : intervals)
        *std::find_if(places.begin(), places.end(), isFree) = interval;
    return true;
}

void AddHoliday(HandReaderTimeTable& table, OleDate start, OleDate end, std::uint32_t mode) {
    OleDate last = DatePart(end);
    // Dec 24 00:00 to Dec 26 00:00 marks the 24th and 25th; an end equal to the start still marks
    // its own day.
    if (end > start && IsMidnight(end)) last = AddDays(last, -1);
    OleDate day = DatePart(start);
    // Days from different years fold onto the same month and day cells, and a later call
    // overwrites a day already marked.
    for (int count = 0; day <= last && count < kDaysInLongestYear; ++count) {
        const CivilDateTime date = FromOleDate(day);
        table.Holidays[static_cast<std::size_t>(date.month - 1)]
                      [static_cast<std::size_t>(date.day - 1)] = mode;
        day = AddDays(day, 1);
    }
}

}  // namespace tessera

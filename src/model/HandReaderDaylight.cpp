/*
 * Turns a daylight-saving rule into the month, day and hour of each change for a given year,
 * finding weekdays from the OLE day number.
 */
#include "model/HandReaderDaylight.h"

#include <cmath>

#include "platform/OleDate.h"

namespace tessera {
namespace {

constexpr int kDaysPerWeek = 7;
// OLE day 0, 1899-12-30, was a Saturday.
constexpr int kWeekdayOfDayZero = 6;

int Weekday(OleDate date) {
    const long day = static_cast<long>(std::floor(date));
    // Adding 7 after the first modulo keeps days before day 0 within 0 to 6. The result numbers
    // Sunday as 0, since (1 + 6) % 7 is 0.
    return static_cast<int>(((day + kWeekdayOfDayZero) % kDaysPerWeek + kDaysPerWeek) %
                            kDaysPerWeek);
}

}  // namespace

DaylightDate ChangeDate(int year, const DaylightChange& change) {
    const OleDate first = ToOleDate(year, change.month, 1);
    const int daysInMonth = static_cast<int>(AddMonths(first, 1) - first);
    // change.dayOfWeek must use the same numbering. With the 1st a Friday (5) and Sunday (0) in
    // week 2, day = 1 + 2 + 7 = 10. Week 5 in a 30-day month gives 31, which steps back to 24.
    int day = 1 + (change.dayOfWeek - Weekday(first) + kDaysPerWeek) % kDaysPerWeek +
              kDaysPerWeek * (change.week - 1);
    while (day > daysInMonth) day -= kDaysPerWeek;
    return {change.month, day, change.hour};
}

ReaderDaylightDates DaylightDates(int year, const DaylightRule& rule) {
    return {ChangeDate(year, rule.toDaylight), ChangeDate(year, rule.toStandard)};
}

std::optional<ReaderDaylightDates> LocalDaylightDates(int year) {
    const std::optional<DaylightRule> rule = LocalDaylightRule(year);
    if (!rule) return std::nullopt;
    return DaylightDates(year, *rule);
}

}  // namespace tessera

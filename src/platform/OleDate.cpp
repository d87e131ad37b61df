/*
 * Converts between OLE dates and civil date-times through a day count from 1970-01-01. Split turns
 * a double into whole days and rounded seconds, and Join rebuilds it. DaysFromCivil and
 * CivilFromDays map day counts to calendar dates, shifted by kOleEpochDays. The month arithmetic
 * and the text formats all pass through FromOleDate and ToOleDate, so every result is resolved to
 * whole seconds.
 */
#include "platform/OleDate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tessera {
namespace {

constexpr long kSecondsPerDay = 86400;

// Reports format a date for every row: digits are appended without the cost of snprintf.
void AppendNumber(std::string& text, int value, int minimumDigits = 1) {
    // The padding counts the minus sign of a negative value as a digit; 12 chars hold any int.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(minimumDigits - (end - digits), 0)), '0');
    text.append(digits, end);
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(long y, unsigned m, unsigned d) {
    // Counts years from March so the leap day ends the year. Tracing 1970-01-01 gives era 4, year
    // of era 369, day of year 306 and day of era 135080, and 4*146097+135080-719468 = 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int& year, int& month, int& day) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// -25569: OLE day 0 counted in days since 1970-01-01.
const long kOleEpochDays = DaysFromCivil(1899, 12, 30);

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Splits into whole days and seconds of the day, rounding to the nearest second.
void Split(OleDate date, long& days, long& seconds) {
    // For a negative date the fraction is read as a positive time. For example, -1.25 gives days
    // -1 and 21600 seconds, which is 06:00 on 1899-12-29. Rounding up to 86400 seconds carries one
    // day further from zero.
    days = static_cast<long>(std::trunc(date));
    seconds = std::lround(std::fabs(date - static_cast<double>(days)) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        days += date < 0 ? -1 : 1;
    }
}

// Mirrors Split: Join(-1, 21600) returns -1.25.
OleDate Join(long days, long seconds) {
    const double fraction = static_cast<double>(seconds) / kSecondsPerDay;
    return static_cast<double>(days) + (days < 0 ? -fraction : fraction);
}

}  // namespace

OleDate ToOleDate(const CivilDateTime& c) {
    const long days =
        DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) -
        kOleEpochDays;
    return Join(days, c.hour * 3600L + c.minute * 60L + c.second);
}

OleDate ToOleDate(int year, int month, int day) { return ToOleDate({year, month, day, 0, 0, 0}); }

CivilDateTime FromOleDate(OleDate date) {
    long days = 0;
    long seconds = 0;
    Split(date, days, seconds);
    CivilDateTime c;
    CivilFromDays(days + kOleEpochDays, c.year, c.month, c.day);
    c.hour = static_cast<int>(seconds / 3600);
    c.minute = static_cast<int>(seconds / 60 % 60);
    c.second = static_cast<int>(seconds % 60);
    return c;
}

OleDate DatePart(OleDate date) {
    long days = 0;
    long seconds = 0;
    Split(date, days, seconds);
    return static_cast<double>(days);
}

OleDate AddDays(OleDate date, long days) {
    long d = 0;
    long seconds = 0;
    Split(date, d, seconds);
    return Join(d + days, seconds);
}

OleDate AddMonths(OleDate date, long months) {
    CivilDateTime c = FromOleDate(date);
    // Counts months from year 0. For example, 2024-01-31 plus one month gives a total of 24289,
    // which is February 2024, and day 31 is clamped to 29.
    const long total = c.year * 12L + (c.month - 1) + months;
    c.year = static_cast<int>(total / 12);
    c.month = static_cast<int>(total % 12) + 1;
    if (c.day > DaysInMonth(c.year, c.month)) c.day = DaysInMonth(c.year, c.month);
    return ToOleDate(c);
}

OleDate AddYears(OleDate date, long years) { return AddMonths(date, years * 12); }

std::string ShortDate(OleDate date) {
    const CivilDateTime c = FromOleDate(date);
    std::string text;
    AppendNumber(text, c.month);
    text += '/';
    AppendNumber(text, c.day);
    text += '/';
    AppendNumber(text, c.year);
    return text;
}

std::string LongTime(OleDate date) {
    const CivilDateTime c = FromOleDate(date);
    std::string text;
    // Hour 0 shows as 12 AM and hour 13 as 1 PM.
    AppendNumber(text, c.hour % 12 == 0 ? 12 : c.hour % 12);
    text += ':';
    AppendNumber(text, c.minute, 2);
    text += ':';
    AppendNumber(text, c.second, 2);
    text += c.hour < 12 ? " AM" : " PM";
    return text;
}

std::string HoursMinutes(OleDate date) {
    const CivilDateTime c = FromOleDate(date);
    std::string text;
    AppendNumber(text, c.hour, 2);
    text += ':';
    AppendNumber(text, c.minute, 2);
    return text;
}

}  // namespace tessera

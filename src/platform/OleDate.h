#pragma once
// Dates as OLE dates: days since 1899-12-30 as a double, the fraction being the time of day.
// 0 stands for "none"/"never". Negative values keep the time as a positive fraction.

#include <string>

namespace tessera {

using OleDate = double;

struct CivilDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const CivilDateTime&) const = default;
};

OleDate ToOleDate(const CivilDateTime& civil);
OleDate ToOleDate(int year, int month, int day);
CivilDateTime FromOleDate(OleDate date);

// The day part only (midnight).
OleDate DatePart(OleDate date);

// Calendar arithmetic as the date functions of the original: adding months or years keeps
// the day, or takes the last day of the month when it is shorter.
OleDate AddDays(OleDate date, long days);
OleDate AddMonths(OleDate date, long months);
OleDate AddYears(OleDate date, long years);

// "M/D/YYYY", the system short date.
std::string ShortDate(OleDate date);
// "h:mm:ss AM", the system long time.
std::string LongTime(OleDate date);
// "HH:MM", 24-hour, as log lines carry it.
std::string HoursMinutes(OleDate date);

}  // namespace tessera

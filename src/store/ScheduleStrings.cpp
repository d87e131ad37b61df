/*
 * Turns schedule times, weekday masks and holiday moments into the fixed-width text the door
 * program files carry. Each time is read through FromOleDate and written as two-digit minute then
 * hour, and each weekday mask becomes one hexadecimal byte. The public builders join these pieces
 * with fixed event and flag digits. The stored time zone strings and the door file's time zone
 * string differ only in whether equal start and end times set the midnight flag.
 */
#include "store/ScheduleStrings.h"

#include <cstdio>

namespace tessera {
namespace {

// Pads to two digits, so 7 gives "07"; a value above 99 prints all its digits and makes the string
// longer.
std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Minute then hour, as the locks read a time.
std::string MinuteHour(OleDate time) {
    // 13:05 gives "05" + "13" = "0513"; seconds are dropped.
    const CivilDateTime t = FromOleDate(time);
    return TwoDigits(t.minute) + TwoDigits(t.hour);
}

// Only the time of day counts and the date part is ignored, so 23:00 on any day gives 82800.
int SecondOfDay(OleDate time) {
    const CivilDateTime t = FromOleDate(time);
    return t.hour * 3600 + t.minute * 60 + t.second;
}

// The layout is start minute-hour, weekday byte, end minute-hour, then "0" and the midnight flag.
std::string TimeZoneString(OleDate start, OleDate end, const std::string& mask, bool overnight) {
    return MinuteHour(start) + WeekdayByte(mask) + MinuteHour(end) + "0" + (overnight ? "1" : "0");
}

// 22:00 to 06:00 gives 21600 <= 79200, which is true; equal times are also true.
bool EndsNotAfterStart(OleDate start, OleDate end) {
    return SecondOfDay(end) <= SecondOfDay(start);
}

// Each case matches one single mode, so a combined value such as 3 falls to "00".
std::string HolidayEventCode(std::int32_t mode) {
    switch (mode) {
        case kHolidayPassage:
            return "01";
        case kHolidaySecure:
            return "02";
        case kHolidayLockout:
            return "03";
        default:
            return "00";
    }
}

// mmhhDDMMYY
std::string HolidayMoment(OleDate moment) {
    const CivilDateTime t = FromOleDate(moment);
    return TwoDigits(t.minute) + TwoDigits(t.hour) + TwoDigits(t.day) + TwoDigits(t.month) +
           TwoDigits(t.year % 100);
}

}  // namespace

// Filling with '0' means an empty mask gives "0000000", a mask that sets no day.
std::string SevenDayMask(const std::string& DOWMask) {
    std::string mask = DOWMask.substr(0, 7);
    mask.resize(7, '0');
    return mask;
}

// "1000001" sets bits 0 and 6, giving 0x41 and the text "41"; the byte never exceeds 0x7F, so two
// digits and the terminator fit in the buffer.
std::string WeekdayByte(const std::string& DOWMask) {
    const std::string mask = SevenDayMask(DOWMask);
    unsigned bits = 0;
    for (unsigned day = 0; day < 7; ++day) {
        if (mask[day] == '1') bits |= 1u << day;
    }
    char text[4];
    std::snprintf(text, sizeof text, "%02X", bits);
    return text;
}

std::string TZWeekdays(OleDate StartTime, OleDate EndTime, const std::string& DOWMask) {
    return SevenDayMask(DOWMask) + (EndsNotAfterStart(StartTime, EndTime) ? "1" : "0");
}

std::string TZProgString(OleDate StartTime, OleDate EndTime, const std::string& DOWMask) {
    return TimeZoneString(StartTime, EndTime, DOWMask, EndsNotAfterStart(StartTime, EndTime));
}

Status MakeTimeZoneProgString(OleDate StartTime, OleDate EndTime, const std::string& DOWMask,
                              std::string& ProgString) {
    // Strict comparison: equal start and end give flag "0" here, but "1" in TZProgString.
    ProgString =
        TimeZoneString(StartTime, EndTime, DOWMask, SecondOfDay(EndTime) < SecondOfDay(StartTime));
    return kSuccess;
}

// 08:00 to 17:30 on "0111110" gives days "3E" and the string "00083E01;30173E02".
Status MakeAutoProgString(OleDate StartTime, OleDate EndTime, const std::string& DOWMask,
                          std::string& ProgString) {
    const std::string days = WeekdayByte(DOWMask);
    const std::string secure = MinuteHour(EndTime) + days + "02";
    // The comparison covers minute and hour only, so times that differ only in seconds produce the
    // secure event alone.
    if (MinuteHour(StartTime) == MinuteHour(EndTime)) {
        ProgString = secure;
    } else {
        ProgString = MinuteHour(StartTime) + days + "01;" + secure;
    }
    return kSuccess;
}

Status MakeHolidayProgString(OleDate StartDateTime, OleDate EndDateTime, std::int32_t mode,
                             std::string& ProgString) {
    // Each moment is ten characters, with the year reduced to its last two digits: 2024 is written
    // as "24".
    ProgString =
        HolidayMoment(StartDateTime) + HolidayEventCode(mode) + HolidayMoment(EndDateTime) + "02";
    return kSuccess;
}

}  // namespace tessera

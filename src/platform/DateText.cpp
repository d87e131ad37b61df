/*
 * Parses blank-separated date and time words into one CivilDateTime and converts it to an OleDate.
 * Read splits the text into words. Word picks the day, time or meridiem reader by what the word
 * holds and which flags are already set. Any failure clears ok_ for good, so later Read calls do
 * nothing and Result gives nullopt.
 */
#include "platform/DateText.h"

#include "platform/TextUtil.h"

namespace tessera {
namespace {

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is a leap year, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool ReadDay(std::string_view word, CivilDateTime& civil) {
    std::string_view parts[3];
    if (SplitInto(word, '/', parts, 3) != 3) return false;
    const auto month = ParseInteger<int>(parts[0]);
    const auto day = ParseInteger<int>(parts[1]);
    const auto year = ParseInteger<int>(parts[2]);
    // Three digits too: a year before 1000 is written so (ShortDate) and must read back.
    if (!month || !day || !year || parts[2].size() < 2 || parts[2].size() > 4) return false;
    // Two digits: "29" gives 2029 and "30" gives 1930; "099" stays 99 and fails the year check
    // below.
    civil.year = parts[2].size() == 2 ? (*year < 30 ? 2000 : 1900) + *year : *year;
    civil.month = *month;
    civil.day = *day;
    return civil.year >= 100 && *month >= 1 && *month <= 12 && *day >= 1 &&
           *day <= DaysInMonth(civil.year, *month);
}

bool ReadTime(std::string_view word, CivilDateTime& civil) {
    std::string_view parts[3];
    const std::size_t count = SplitInto(word, ':', parts, 3);
    if (count < 2 || count > 3) return false;
    const auto hour = ParseInteger<int>(parts[0]);
    const auto minute = ParseInteger<int>(parts[1]);
    // A missing seconds part counts as 0, so "7:05" reads as 07:05:00.
    const auto second = count == 3 ? ParseInteger<int>(parts[2]) : std::optional<int>(0);
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return false;
    civil.hour = *hour;
    civil.minute = *minute;
    civil.second = *second;
    return true;
}

bool ApplyMeridiem(std::string_view word, CivilDateTime& civil) {
    const bool pm = IEquals(word, "PM");
    if ((!pm && !IEquals(word, "AM")) || civil.hour < 1 || civil.hour > 12) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13; an hour of 0 or above 12 with a
    // meridiem is refused.
    civil.hour = civil.hour % 12 + (pm ? 12 : 0);
    return true;
}

}  // namespace

void DateTextReader::Read(std::string_view text) {
    while (ok_ && !text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        // Double blanks give empty words, which are skipped rather than failing the text.
        if (!word.empty()) ok_ = Word(word);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::optional<OleDate> DateTextReader::Result() const {
    if (!ok_ || (!haveDay_ && !haveTime_)) return std::nullopt;
    return ToOleDate(civil_);
}

bool DateTextReader::Word(std::string_view word) {
    // A second date word falls through to the meridiem test or to false, so it fails the whole
    // text; a meridiem seen before any time fails too.
    if (word.find('/') != std::string_view::npos && !haveDay_)
        return haveDay_ = ReadDay(word, civil_);
    if (word.find(':') != std::string_view::npos && !haveTime_)
        return haveTime_ = ReadTime(word, civil_);
    if (haveTime_ && !haveMeridiem_) return haveMeridiem_ = ApplyMeridiem(word, civil_);
    return false;
}

std::optional<OleDate> DateFromText(std::string_view text) {
    DateTextReader reader;
    reader.Read(text);
    return reader.Result();
}

}  // namespace tessera

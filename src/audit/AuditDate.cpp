/*
 * Turns calendar parts, Unix seconds and audit text fields into OleDate moments, refusing any that
 * do not name a real moment. Parts are range-checked before ToOleDate. Text is fed word by word to
 * a DateTextReader, and a word with a sign refuses the whole text. Unix seconds are split into
 * days and seconds of the day, and the result goes through the same range check.
 */
#include "audit/AuditDate.h"

#include <initializer_list>

#include "platform/TextUtil.h"

namespace tessera {
namespace {

constexpr long long kSecondsPerDay = 86400;

// This uses the Gregorian leap rule: 2000 gives February 29 days and 1900 gives 28. month must be
// 1 to 12, since it indexes the table.
int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The system's reader takes "-5" for a number, which would wind the clock back.
bool Signed(std::string_view text) { return text.find_first_of("+-") != std::string_view::npos; }

// The words in turn: a date and a time kept apart make one moment.
std::optional<OleDate> MomentOfWords(std::initializer_list<std::string_view> words) {
    DateTextReader reader;
    for (const auto word : words) {
        if (Signed(word)) return std::nullopt;
        reader.Read(word);
    }
    return reader.Result();
}

}  // namespace

std::optional<OleDate> AuditMoment(const CivilDateTime& civil) {
    // The month is tested before DaysIn is called, because || stops at the first failing test and
    // DaysIn indexes by month.
    if (civil.year < 100 || civil.year > 9999 || civil.month < 1 || civil.month > 12 ||
        civil.day < 1 || civil.day > DaysIn(civil.year, civil.month) || civil.hour < 0 ||
        civil.hour > 23 || civil.minute < 0 || civil.minute > 59 || civil.second < 0 ||
        civil.second > 59)
        return std::nullopt;
    return ToOleDate(civil);
}

std::optional<OleDate> AuditMomentOfText(std::string_view text) { return MomentOfWords({text}); }

std::optional<OleDate> AuditMomentOfUnixSeconds(long long seconds) {
    // 1 January 100 and 1 January 10000, in seconds since 1970.
    constexpr long long kFirst = -59011459200LL, kEnd = 253402300800LL;
    if (seconds < kFirst || seconds >= kEnd) return std::nullopt;
    // Division rounds toward zero, so a negative remainder moves back one day. For example, -1
    // second gives day -1 and 86399 seconds, which is 31 December 1969 at 23:59:59.
    long long days = seconds / kSecondsPerDay;
    long long rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    CivilDateTime civil = FromOleDate(AddDays(ToOleDate(1970, 1, 1), static_cast<long>(days)));
    civil.hour = static_cast<int>(rest / 3600);
    civil.minute = static_cast<int>(rest / 60 % 60);
    civil.second = static_cast<int>(rest % 60);
    return AuditMoment(civil);
}

// The date is read first, then the time and its AM/PM.
std::optional<OleDate> ParseAuditDate(std::string_view field) {
    std::string_view parts[3];
    if (field.find(',') != std::string_view::npos) {
        SplitInto(field, ',', parts, 2);
        return MomentOfWords({parts[1], parts[0]});
    }
    // A field without a comma must split into exactly three words (time, AM or PM, date).
    // Otherwise the zero date is returned rather than nullopt, so the line is not refused.
    if (SplitInto(field, ' ', parts, 3) != 3) return 0;
    return MomentOfWords({parts[2], parts[0], parts[1]});
}

OleDate ParseHeaderStamp(std::string_view stamp) {
    // The time word is read before the date word; a stamp of eight characters or fewer is read
    // whole twice.
    return MomentOfWords(
               {stamp.size() > 8 ? stamp.substr(stamp.size() - 8) : stamp, stamp.substr(0, 11)})
        .value_or(0);
}

}  // namespace tessera

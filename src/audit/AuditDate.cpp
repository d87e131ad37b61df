#include "audit/AuditDate.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/TextUtil.h"

namespace tessera {
namespace {

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    for (auto& part : Split(text, ' ')) {
        if (!part.empty()) words.push_back(std::move(part));
    }
    return words;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool ReadDay(std::string_view word, CivilDateTime& civil) {
    const auto parts = Split(word, '/');
    if (parts.size() != 3) return false;
    const auto month = Number(parts[0]), day = Number(parts[1]), year = Number(parts[2]);
    if (!month || !day || !year || (parts[2].size() != 2 && parts[2].size() != 4)) return false;
    civil.year = parts[2].size() == 2 ? (*year < 30 ? 2000 : 1900) + *year : *year;
    civil.month = *month;
    civil.day = *day;
    return civil.year >= 100 && *month >= 1 && *month <= 12 && *day >= 1 &&
           *day <= DaysInMonth(civil.year, *month);
}

bool ReadTime(std::string_view word, CivilDateTime& civil) {
    const auto parts = Split(word, ':');
    if (parts.size() < 2 || parts.size() > 3) return false;
    const auto hour = Number(parts[0]), minute = Number(parts[1]);
    const auto second = parts.size() == 3 ? Number(parts[2]) : std::optional<int>(0);
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return false;
    civil.hour = *hour;
    civil.minute = *minute;
    civil.second = *second;
    return true;
}

bool ApplyMeridiem(std::string_view word, CivilDateTime& civil) {
    const bool pm = IEquals(word, "PM");
    if ((!pm && !IEquals(word, "AM")) || civil.hour < 1 || civil.hour > 12) return false;
    civil.hour = civil.hour % 12 + (pm ? 12 : 0);
    return true;
}

}  // namespace

std::optional<OleDate> DateFromText(std::string_view text) {
    CivilDateTime civil;
    bool haveDay = false, haveTime = false, haveMeridiem = false;
    for (const auto& word : Words(text)) {
        bool ok = false;
        if (word.find('/') != std::string_view::npos && !haveDay) {
            ok = haveDay = ReadDay(word, civil);
        } else if (word.find(':') != std::string_view::npos && !haveTime) {
            ok = haveTime = ReadTime(word, civil);
        } else if (haveTime && !haveMeridiem) {
            ok = haveMeridiem = ApplyMeridiem(word, civil);
        }
        if (!ok) return std::nullopt;
    }
    if (!haveDay && !haveTime) return std::nullopt;
    return ToOleDate(civil);
}

OleDate ParseAuditDate(std::string_view field) {
    const std::string text(field);
    std::string reordered;
    if (text.find(',') != std::string::npos) {
        const auto parts = Split(text, ',');
        reordered = parts[1] + " " + parts[0];
    } else {
        const auto parts = Split(text, ' ');
        if (parts.size() != 3) return 0;
        reordered = parts[2] + " " + parts[0] + " " + parts[1];
    }
    return DateFromText(reordered).value_or(0);
}

OleDate ParseHeaderStamp(std::string_view stamp) {
    const std::string_view time = stamp.size() > 8 ? stamp.substr(stamp.size() - 8) : stamp;
    const std::string text = std::string(time) + " " + std::string(stamp.substr(0, 11));
    return DateFromText(text).value_or(0);
}

}  // namespace tessera

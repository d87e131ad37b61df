#include "cli/ScheduleArgs.h"

#include <cstdio>

#include "platform/TextUtil.h"

namespace tessera::cli {

std::optional<OleDate> ParseTimeArg(const std::string& text) {
    int hour = -1;
    int minute = -1;
    char end = 0;
    if (std::sscanf(text.c_str(), "%2d:%2d%c", &hour, &minute, &end) != 2 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59) {
        return std::nullopt;
    }
    return ToOleDate({1899, 12, 30, hour, minute, 0});
}

std::string FormatTimeArg(OleDate time) {
    const CivilDateTime civil = FromOleDate(time);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", civil.hour, civil.minute);
    return text;
}

std::optional<std::string> ParseDayMaskArg(const std::string& text) {
    if (text.size() != 7 || text.find_first_not_of("01") != std::string::npos) return std::nullopt;
    return text;
}

std::optional<std::vector<std::int32_t>> ParseNumberListArg(const std::string& text) {
    std::vector<std::int32_t> numbers;
    for (const auto& part : Split(text, ',')) {
        const std::string_view number = Trim(part);
        if (!IsAllDigits(number) || number.size() > 9) return std::nullopt;
        numbers.push_back(std::stoi(std::string(number)));
    }
    return numbers;
}

}  // namespace tessera::cli

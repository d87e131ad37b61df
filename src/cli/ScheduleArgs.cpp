/*
 * Parses and formats the command-line forms of times, weekday masks and number lists. Each parser
 * returns nullopt on malformed input rather than a partial value.
 */
#include "cli/ScheduleArgs.h"

#include <cstdio>

#include "platform/TextUtil.h"

namespace tessera::cli {

std::optional<OleDate> ParseTimeArg(const std::string& text) {
    const std::vector<std::string> parts = Split(text, ':');
    // One or two digits each.
    const auto number = [&parts](std::size_t part) {
        // The length cap rejects "123:00" before ParseInteger is reached; "7:05" passes as 7 and
        // 5.
        return parts[part].size() <= 2 ? ParseInteger<int>(parts[part]) : std::nullopt;
    };
    if (parts.size() != 2) return std::nullopt;
    const auto hour = number(0);
    const auto minute = number(1);
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) {
        return std::nullopt;
    }
    // The date part is fixed at 1899-12-30, so only the time of day varies between results.
    return ToOleDate({1899, 12, 30, *hour, *minute, 0});
}

std::string FormatTimeArg(OleDate time) {
    const CivilDateTime civil = FromOleDate(time);
    // Room for "HH:MM" and its terminator.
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
        // Trim lets "1, 4" parse like "1,4"; one unparsable or negative part rejects the whole
        // list.
        const auto number = ParseInteger<std::int32_t>(Trim(part));
        if (!number || *number < 0) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace tessera::cli

/*
 * Parses and prints command-line dates. ParseDateArg matches the pattern, converts the parts to an
 * OleDate and converts it back, refusing any date that changes in the round trip. ParseEndDateArg
 * moves a date without a time to its last minute, and FormatDateArg drops the time when it is
 * midnight.
 */
#include "cli/DateArgs.h"

#include <cstdio>
#include <regex>

#include "platform/TextUtil.h"

namespace tessera::cli {

std::optional<OleDate> ParseDateArg(const std::string& text) {
    static const std::regex form(R"((\d{4})-(\d{2})-(\d{2})(?: (\d{2}):(\d{2}))?)");
    std::smatch parts;
    if (!std::regex_match(text, parts, form)) return std::nullopt;
    // The pattern lets digits only through; an absent time is midnight.
    const auto number = [&parts](int part) {
        return ParseInteger<int>(parts.str(part)).value_or(0);
    };
    CivilDateTime civil;
    civil.year = number(1);
    civil.month = number(2);
    civil.day = number(3);
    civil.hour = number(4);
    civil.minute = number(5);
    const OleDate date = ToOleDate(civil);
    // A day or time out of range comes back as another date.
    if (civil.hour > 23 || civil.minute > 59 || FromOleDate(date) != civil) return std::nullopt;
    return date;
}

std::optional<OleDate> ParseEndDateArg(const std::string& text) {
    const auto date = ParseDateArg(text);
    // Text with a space carried its own time and keeps it; a date alone becomes 23:59 of that day.
    if (!date || text.find(' ') != std::string::npos) return date;
    CivilDateTime civil = FromOleDate(*date);
    civil.hour = 23;
    civil.minute = 59;
    return ToOleDate(civil);
}

std::string FormatDateArg(OleDate date) {
    if (date == 0) return "";
    const CivilDateTime c = FromOleDate(date);
    char text[32];
    // Midnight prints as the date alone, so a parsed "YYYY-MM-DD 00:00" formats back without its
    // time.
    if (c.hour == 0 && c.minute == 0) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour,
                      c.minute);
    }
    return text;
}

}  // namespace tessera::cli

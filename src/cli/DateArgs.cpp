#include "cli/DateArgs.h"

#include <cstdio>
#include <regex>

namespace tessera::cli {

std::optional<OleDate> ParseDateArg(const std::string& text) {
    static const std::regex form(R"((\d{4})-(\d{2})-(\d{2})(?: (\d{2}):(\d{2}))?)");
    std::smatch parts;
    if (!std::regex_match(text, parts, form)) return std::nullopt;
    CivilDateTime civil;
    civil.year = std::stoi(parts[1]);
    civil.month = std::stoi(parts[2]);
    civil.day = std::stoi(parts[3]);
    civil.hour = parts[4].matched ? std::stoi(parts[4]) : 0;
    civil.minute = parts[5].matched ? std::stoi(parts[5]) : 0;
    const OleDate date = ToOleDate(civil);
    // A day or time out of range comes back as another date.
    if (civil.hour > 23 || civil.minute > 59 || FromOleDate(date) != civil) return std::nullopt;
    return date;
}

std::string FormatDateArg(OleDate date) {
    if (date == 0) return "";
    const CivilDateTime c = FromOleDate(date);
    char text[32];
    if (c.hour == 0 && c.minute == 0) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour,
                      c.minute);
    }
    return text;
}

}  // namespace tessera::cli

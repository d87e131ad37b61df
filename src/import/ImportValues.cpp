#include "import/ImportValues.h"

#include <regex>

#include "platform/TextUtil.h"

namespace tessera {

std::string CleanValue(std::string_view value) {
    std::string cleaned;
    cleaned.reserve(value.size());
    for (char c : value) {
        if (c == '"') continue;
        cleaned += (c == '\t' || c == '#') ? '_' : c;
    }
    return cleaned;
}

std::string CleanedValue(std::string_view value, std::size_t maxLength) {
    return std::string(LeftChars(CleanValue(value), maxLength));
}

std::optional<OleDate> ParseImportDate(std::string_view value) {
    static const std::regex shortDate(R"((\d{1,2})/(\d{1,2})/(\d{4}))");
    static const std::regex isoDate(R"((\d{4})-(\d{2})-(\d{2}))");
    const std::string text(Trim(value));
    std::smatch parts;
    CivilDateTime civil;
    if (std::regex_match(text, parts, shortDate)) {
        civil.month = std::stoi(parts[1]);
        civil.day = std::stoi(parts[2]);
        civil.year = std::stoi(parts[3]);
    } else if (std::regex_match(text, parts, isoDate)) {
        civil.year = std::stoi(parts[1]);
        civil.month = std::stoi(parts[2]);
        civil.day = std::stoi(parts[3]);
    } else {
        return std::nullopt;
    }
    const OleDate date = ToOleDate(civil);
    // An impossible day comes back as another date.
    if (FromOleDate(date) != civil) return std::nullopt;
    return date;
}

}  // namespace tessera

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
    // The patterns let digits only through.
    const auto number = [&parts](int part) {
        return ParseInteger<int>(parts.str(part)).value_or(0);
    };
    CivilDateTime civil;
    if (std::regex_match(text, parts, shortDate)) {
        civil.month = number(1);
        civil.day = number(2);
        civil.year = number(3);
    } else if (std::regex_match(text, parts, isoDate)) {
        civil.year = number(1);
        civil.month = number(2);
        civil.day = number(3);
    } else {
        return std::nullopt;
    }
    const OleDate date = ToOleDate(civil);
    // An impossible day comes back as another date.
    if (FromOleDate(date) != civil) return std::nullopt;
    return date;
}

}  // namespace tessera

#include "import/ImportValues.h"

#include <regex>

#include "platform/DateText.h"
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
    static const std::regex isoDate(R"((\d{4})-(\d{2})-(\d{2}))");
    const std::string text(Trim(value));
    std::smatch parts;
    if (std::regex_match(text, parts, isoDate)) {
        // The pattern lets digits only through.
        const auto number = [&parts](int part) {
            return ParseInteger<int>(parts.str(part)).value_or(0);
        };
        const CivilDateTime civil{number(1), number(2), number(3)};
        const OleDate date = ToOleDate(civil);
        // An impossible day comes back as another date.
        if (FromOleDate(date) != civil) return std::nullopt;
        return date;
    }
    DateTextReader reader;
    reader.Read(text);
    // A time alone is no date for a person.
    return reader.HasDay() ? reader.Result() : std::nullopt;
}

}  // namespace tessera

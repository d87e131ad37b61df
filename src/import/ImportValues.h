#pragma once
// The values of an imported record as they are taken into a person.

#include <optional>
#include <string>
#include <string_view>

#include "platform/OleDate.h"

namespace tessera {

// Every TAB and "#" (the characters a text field refuses) becomes "_"; double quotes go.
std::string CleanValue(std::string_view value);
// The cleaned value cut to its first maxLength characters.
std::string CleanedValue(std::string_view value, std::size_t maxLength);
// A real day, as the program reads typed dates: the short date "M/D/YY" or "M/D/YYYY" (with or
// without a time), or "YYYY-MM-DD"; nullopt for anything else.
std::optional<OleDate> ParseImportDate(std::string_view value);

}  // namespace tessera

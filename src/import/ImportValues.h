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
// "M/D/YYYY" (the short date) or "YYYY-MM-DD" naming a real day; nullopt for anything else.
std::optional<OleDate> ParseImportDate(std::string_view value);

}  // namespace tessera

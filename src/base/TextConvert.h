#pragma once
// Conversions between settings text and values, as the original's text conversions behave.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// "True"/"False" in any case, or a number (non-zero is true); nullopt for anything else.
std::optional<bool> ToBoolean(std::string_view text);
// A whole or decimal number (rounded half to even) within 32 bits; nullopt otherwise.
std::optional<std::int32_t> ToLong(std::string_view text);
// The number at the start of the text, 0 when there is none; never fails.
double Val(std::string_view text);

std::string BooleanText(bool value);

}  // namespace tessera

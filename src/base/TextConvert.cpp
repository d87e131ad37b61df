/*
 * Converts settings text into values. ToBoolean and ToLong accept only text that is a number as a
 * whole, while Val takes whatever number starts the text.
 */
#include "base/TextConvert.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/TextUtil.h"

namespace tessera {
namespace {

std::optional<double> ToNumber(std::string_view text) {
    const std::string trimmed(Trim(text));
    if (trimmed.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    // The whole trimmed text must parse and be finite. "12abc" and "1e400", which overflows to
    // infinity, both give nullopt.
    if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<bool> ToBoolean(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (IEquals(trimmed, "True")) return true;
    if (IEquals(trimmed, "False")) return false;
    // Any number is accepted as a boolean: "0" is false, while "2.5" and "-1" are true.
    if (const auto number = ToNumber(trimmed)) return *number != 0;
    return std::nullopt;
}

std::optional<std::int32_t> ToLong(std::string_view text) {
    const auto number = ToNumber(text);
    if (!number) return std::nullopt;
    // With the default rounding mode, "2.5" gives 2 and "3.5" gives 4.
    const double rounded = std::nearbyint(*number);  // default rounding: half to even
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

double Val(std::string_view text) {
    std::string digits;
    for (char c : text) {
        // Spaces and tabs anywhere are dropped before parsing, so "1 2x" is read as 12.
        if (c != ' ' && c != '\t') digits += c;
    }
    return std::strtod(digits.c_str(), nullptr);
}

std::string BooleanText(bool value) { return value ? "True" : "False"; }

}  // namespace tessera

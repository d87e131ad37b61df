#include "model/TerminalCardField.h"

#include "platform/TextUtil.h"

namespace tessera {
namespace {

// The number the last nine digits make, which fits the card field's hexadecimal parts.
std::uint64_t LastNineDigits(std::string_view digits) {
    if (digits.size() > 9) digits.remove_prefix(digits.size() - 9);
    return ParseInteger<std::uint64_t>(digits).value_or(0);
}

}  // namespace

std::string TerminalCardField(const std::string& card, const clsFacility& f) {
    const std::string site = std::to_string(f.VTRSiteCode);
    if (!f.UseVantor.value_or(false) || !IsAllDigits(card) || f.VTRSiteCode < 0) return "";
    return "0" + Hex(LastNineDigits(site), 7) + Hex(LastNineDigits(card), 8);
}

}  // namespace tessera

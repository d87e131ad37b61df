/*
 * Turns a hot stamp and facility code, or the three PIV codes, into 16 octal digits of card data,
 * and splits PIV card data back into its codes. MakeCardData checks the text, finds the format's
 * bit frame, checks each value against that frame's maxima, then builds the 48-bit field and
 * writes it in octal. MakePIVCardData packs its codes with fixed shifts instead. The digit
 * converters throw on bad input instead of returning a flag.
 */
#include "catalog/CardData.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/Texts.h"
#include "catalog/CardFrames.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"

namespace tessera {
namespace {

constexpr std::size_t kCardDataDigits = 16;
// 1048575: the credential code fills the 20 bits below the system code.
constexpr std::uint64_t kPIVCredentialMax = (1u << 20) - 1;
constexpr std::uint64_t kPIVCodeMax = (1u << 14) - 1;
// 20 + 14 = 34, so the two 14-bit codes sit with no gap between them and end at bit 47.
constexpr int kPIVSystemLow = 20;
constexpr int kPIVAgencyLow = 34;

// The value of decimal digits, saturating far beyond any limit; nullopt when not digits.
std::optional<std::uint64_t> ParseDecimal(std::string_view text) {
    if (!IsAllDigits(text)) return std::nullopt;
    // A digit string too long for 64 bits becomes the maximum, so the caller reports it as too
    // large, not as not a number.
    return ParseInteger<std::uint64_t>(text).value_or(std::numeric_limits<std::uint64_t>::max());
}

// False, after telling the person, when the value is above the maximum.
bool WithinMax(Ui& ui, const std::string& label, std::string_view valueText, std::uint64_t value,
               std::uint64_t max) {
    if (value <= max) return true;
    // For a 16-bit ID this reads, e.g., "Hotstamp 70000 is too large. 65535 is max."
    ui.Message(label + std::string(valueText) + Text(0, " is too large. ") + std::to_string(max) +
                   Text(0, " is max."),
               "", Icon::Exclamation);
    return false;
}

std::string FieldToOctal(std::uint64_t field) {
    std::string digits(kCardDataDigits, '0');
    // Fills from the last digit backward, three bits per digit, so 16 digits hold bits 0 to 47 and
    // higher bits are dropped; e.g. 9 gives "0000000000000011".
    for (std::size_t i = kCardDataDigits; i-- > 0; field >>= 3) {
        digits[i] = static_cast<char>('0' + (field & 7));
    }
    return digits;
}

// No digits are 0; another character throws std::invalid_argument, more than 64 bits
// std::out_of_range.
std::uint64_t DigitsToNumber(std::string_view digits, int base) {
    if (digits.empty()) return 0;
    // The text is scanned again only after a failure, to tell a bad character from an overflow;
    // the digit test holds for bases up to 10.
    if (const auto value = ParseInteger<std::uint64_t>(digits, base)) return *value;
    const auto notDigit = std::find_if(digits.begin(), digits.end(),
                                       [base](char c) { return c < '0' || c >= '0' + base; });
    if (notDigit == digits.end()) throw std::out_of_range("beyond 64 bits");
    throw std::invalid_argument(std::string("not a base-") + std::to_string(base) +
                                " digit: " + *notDigit);
}

}  // namespace

bool HasCardEncoder(std::string_view CardFormat) { return FindCardFrame(CardFormat) != nullptr; }

std::string MakeCardData(Ui& ui, std::string_view HotStamp, std::string_view CardFormat,
                         std::string_view FacilityCode) {
    const std::string_view hotStampText = Trim(HotStamp);
    if (hotStampText.empty()) return {};
    const auto hotStamp = ParseDecimal(hotStampText);
    if (!hotStamp) {
        ui.Message(Text(0, "Invalid Serial Number"), "", Icon::Exclamation);
        return {};
    }
    const CardFrame* frame = FindCardFrame(CardFormat);
    const std::string_view facilityText = Trim(FacilityCode);
    const auto facilityCode = ParseDecimal(facilityText);
    // A format without a frame never demands a facility code; it fails later as unknown card data.
    const bool needsFacilityCode = frame && frame->fcBits > 0;
    if (CardFormat.empty() || (needsFacilityCode && !facilityCode)) {
        ui.Message(Text(0, "Undefined card format / facility code"), "", Icon::Exclamation);
        return {};
    }
    // An unknown format gives kUnknownCardData with no message.
    if (!frame) return std::string(kUnknownCardData);
    if (!WithinMax(ui, Text(0, "Hotstamp "), hotStampText, *hotStamp, frame->HotStampMax())) {
        return std::string(kUnknownCardData);
    }
    if (needsFacilityCode && !WithinMax(ui, Text(0, "Facility Code "), facilityText, *facilityCode,
                                        frame->FacilityCodeMax())) {
        return std::string(kUnknownCardData);
    }
    // A format without a facility code, such as 37NoFC, is built with 0 in its place.
    return FieldToOctal(BuildCardField(*frame, facilityCode.value_or(0), *hotStamp));
}

std::string MakePIVCardData(Ui& ui, std::uint64_t CredentialCode, std::uint64_t AgencyCode,
                            std::uint64_t SystemCode) {
    const auto within = [&ui](const std::string& label, std::uint64_t value, std::uint64_t max) {
        return WithinMax(ui, label, std::to_string(value), value, max);
    };
    // The checks stop at the first value that is too large, so at most one message is shown.
    if (!within(Text(0, "Credential Code "), CredentialCode, kPIVCredentialMax) ||
        !within(Text(0, "Agency Code "), AgencyCode, kPIVCodeMax) ||
        !within(Text(0, "System Code "), SystemCode, kPIVCodeMax)) {
        return std::string(kUnknownCardData);
    }
    // E.g. agency 1, system 0, credential 1 sets bits 34 and 0: "0000200000000001".
    return FieldToOctal(AgencyCode << kPIVAgencyLow | SystemCode << kPIVSystemLow | CredentialCode);
}

std::optional<PIVCodes> SplitPIVCardData(std::string_view CardData) {
    // Checking the digits first keeps OctalToBinary from throwing below.
    if (CardData.size() != kCardDataDigits ||
        CardData.find_first_not_of("01234567") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string bits = OctalToBinary(CardData);
    // The 48 characters run from bit 47 down: characters 0-13 are the agency code, 14-27 the
    // system code, 28-47 the credential code.
    return PIVCodes{BinaryToNumber(std::string_view(bits).substr(0, 14)),
                    BinaryToNumber(std::string_view(bits).substr(14, 14)),
                    BinaryToNumber(std::string_view(bits).substr(28, 20))};
}

std::string OctalToBinary(std::string_view octal) {
    std::string bits;
    for (const char c : octal) {
        const std::uint64_t digit = DigitsToNumber(std::string_view(&c, 1), 8);
        // Most significant bit first: '5' gives "101".
        for (int shift = 2; shift >= 0; --shift) bits += ((digit >> shift) & 1) ? '1' : '0';
    }
    return bits;
}

std::uint64_t BinaryToNumber(std::string_view binary) { return DigitsToNumber(binary, 2); }

std::string OctalToDecimal(std::string_view numOct) {
    // Empty text gives "0".
    return std::to_string(DigitsToNumber(numOct, 8));
}

}  // namespace tessera

#pragma once
// Card data: the 16 octal digits (48 bits, most significant first) that a card credential stores
// and the locks compare with what their readers produce.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

class Ui;

// The result of a value out of range or a format without an encoder.
inline constexpr std::string_view kUnknownCardData = "????????????????";

// The card data of a hot stamp and facility code in a card format. Empty when the hot stamp is
// empty or not a number, or the format or facility code is missing (the last two told to the
// person); kUnknownCardData, after telling the person, when a value is too large, and silently
// for a format without an encoder. "37NoFC" ignores the facility code.
std::string MakeCardData(Ui& ui, std::string_view HotStamp, std::string_view CardFormat,
                         std::string_view FacilityCode);

bool HasCardEncoder(std::string_view CardFormat);

struct PIVCodes {
    std::uint64_t AgencyCode = 0;
    std::uint64_t SystemCode = 0;
    std::uint64_t CredentialCode = 0;
};

// "75PIV": agency code in bits 34-47, system code in bits 20-33, credential code in bits 0-19.
std::string MakePIVCardData(Ui& ui, std::uint64_t CredentialCode, std::uint64_t AgencyCode,
                            std::uint64_t SystemCode);
// nullopt unless the card data is 16 octal digits.
std::optional<PIVCodes> SplitPIVCardData(std::string_view CardData);

// These throw std::invalid_argument on a digit outside their base and std::out_of_range on a
// value beyond 64 bits.
std::string OctalToBinary(std::string_view octal);
std::uint64_t BinaryToNumber(std::string_view binary);
std::string OctalToDecimal(std::string_view numOct);

}  // namespace tessera

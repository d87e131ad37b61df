/*
 * Converts between byte vectors and hexadecimal text, two digits per byte.
 */
#include "catalog/HexBytes.h"

#include <stdexcept>

#include "platform/TextUtil.h"

namespace tessera {

std::vector<std::uint8_t> HexToBytes(std::string_view hex) {
    // Checked first so no pair below runs past the end; an empty string gives an empty vector.
    if (hex.size() % 2 != 0) throw std::invalid_argument("odd number of hexadecimal digits");
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const std::string_view pair = hex.substr(i, 2);
        const auto byte = ParseInteger<std::uint8_t>(pair, 16);
        if (!byte) throw std::invalid_argument("not hexadecimal digits: " + std::string(pair));
        bytes.push_back(*byte);
    }
    return bytes;
}

std::string BytesToHex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const std::uint8_t byte : bytes) {
        // High four bits first, so byte 10 becomes "0A".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

}  // namespace tessera

#pragma once
// Bytes written as two hexadecimal digits each.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// Throws std::invalid_argument on an odd length or a character that is not hexadecimal.
std::vector<std::uint8_t> HexToBytes(std::string_view hex);
// Upper-case digits, with a leading zero.
std::string BytesToHex(const std::vector<std::uint8_t>& bytes);

}  // namespace tessera

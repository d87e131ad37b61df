/*
 * Checks and builds iButton numbers. A number passes only when it is 16 hexadecimal digits and its
 * first byte equals the CRC-8 of the other seven, fed from the last byte back; MakeIButtonValue
 * lays out serial and family and computes that byte the same way.
 */
#include "catalog/IButton.h"

#include <cstdint>
#include <vector>

#include "base/Texts.h"
#include "catalog/HexBytes.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"

namespace tessera {
namespace {

constexpr std::size_t kIButtonDigits = 16;

// Maxim 1-Wire CRC-8: reflected polynomial 0x8C, initial value 0.
std::uint8_t OneWireCrc8(std::uint8_t crc, std::uint8_t byte) {
    for (int i = 0; i < 8; ++i) {
        // Bits are taken lowest first from both the CRC and the data byte.
        const bool mix = ((crc ^ byte) & 1) != 0;
        crc >>= 1;
        if (mix) crc ^= 0x8C;
        byte >>= 1;
    }
    return crc;
}

// The CRC of the bytes after the first, family code (the last byte) first.
std::uint8_t CrcOf(const std::vector<std::uint8_t>& bytes) {
    std::uint8_t crc = 0;
    // Counts down from the last index and stops before index 0, so the stored CRC byte is never
    // fed in.
    for (std::size_t i = bytes.size(); i-- > 1;) crc = OneWireCrc8(crc, bytes[i]);
    return crc;
}

bool CrcMatches(std::string_view value) {
    if (value.size() != kIButtonDigits ||
        value.find_first_not_of("0123456789ABCDEFabcdef") != std::string_view::npos) {
        return false;
    }
    const std::vector<std::uint8_t> bytes = HexToBytes(value);
    return CrcOf(bytes) == bytes[0];
}

}  // namespace

std::string MakeIButtonValue(std::uint64_t serial, std::uint8_t family) {
    std::vector<std::uint8_t> bytes(8);
    for (int i = 1; i <= 6; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(serial >> (8 * (6 - i)));
    bytes[7] = family;
    bytes[0] = CrcOf(bytes);
    return BytesToHex(bytes);
}

bool IsValidIButton(std::string_view value, bool showMessage, Ui& ui) {
    if (CrcMatches(value)) return true;
    if (showMessage) {
        ui.Message(Text(0, "iButton number is not valid: it is the 16 hexadecimal digits read "
                           "from the key, such as A200000001B81C02."),
                   Text(147, "Data Entry Error"),
                   Icon::Exclamation);
    }
    return false;
}

bool IsValidTarnexKey(std::string_view key, bool programmingKey, Ui& ui) {
    // A key shorter than two characters stops before the prefix test, which ignores case; the CRC
    // check shows no message.
    return key.size() >= 2 && IEquals(key.substr(0, 2), programmingKey ? "04" : "01") &&
           IsValidIButton(key, false, ui);
}

}  // namespace tessera

#pragma once
// iButton numbers: 16 hexadecimal digits, the bytes CRC, six serial-number bytes, family code.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessera {

class Ui;

// True when the first byte is the 1-Wire CRC-8 of the other seven (family code first).
// When it is not and showMessage is set, the person is told.
bool IsValidIButton(std::string_view value, bool showMessage, Ui& ui);

// A Tarnex key is an iButton whose number starts with "04" (the programming key) or "01" (any
// other key).
bool IsValidTarnexKey(std::string_view key, bool programmingKey, Ui& ui);

// A valid number for a serial number (six bytes) and family code: for stock and sample keys.
std::string MakeIButtonValue(std::uint64_t serial, std::uint8_t family);

}  // namespace tessera

#pragma once
// A card as a Vantor terminal knows it: the facility's site code and the card number, both in
// hexadecimal.

#include <string>

#include "base/Facility.h"

namespace tessera {

// "0", the site code's last nine digits in 7 hexadecimal digits, the card's last nine digits
// in 8; empty unless the facility uses terminals and card and site code are numbers.
std::string TerminalCardField(const std::string& card, const clsFacility& f);

}  // namespace tessera

/*
 * Reads and writes a mechanical lock's key way and eight key codes as fixed-width text fields of
 * its PropertyString, and tests whether a credential's key fits.
 */
#include "catalog/MechanicalSpec.h"

#include "platform/TextUtil.h"

namespace tessera {
namespace {

constexpr PropertyField kKeyWay{1, 4};
constexpr std::size_t kKeyCodeWidth = 10;

PropertyField KeyField(MechanicalKey key) {
    // Fields follow the 4-character key way at 10 characters each, so CK (enum value 5) starts at
    // 55 and the 84-character default holds all eight.
    return {5 + static_cast<std::size_t>(key) * kKeyCodeWidth, kKeyCodeWidth};
}

}  // namespace

clsDSMEC::clsDSMEC() : clsDeviceSpec({0, 0, 0, 0, 0}, std::string(84, ' '), PropertyField{}) {}

std::string clsDSMEC::KeyWay() const { return ReadText(kKeyWay); }

void clsDSMEC::SetKeyWay(std::string_view value) { WriteText(kKeyWay, value); }

std::string clsDSMEC::KeyCode(MechanicalKey key) const { return ReadText(KeyField(key)); }

void clsDSMEC::SetKeyCode(MechanicalKey key, std::string_view value) {
    WriteText(KeyField(key), value);
}

bool clsDSMEC::KeyFits(std::string_view CredKeyCode, std::string_view CredKeyWay) const {
    if (CredKeyCode.empty() || CredKeyWay.empty()) return false;
    // A quick search of the whole string before the per-field comparison below.
    if (PropertyString().find(CredKeyCode) == std::string::npos) return false;
    if (!IEquals(CredKeyWay, KeyWay())) return false;
    using enum MechanicalKey;
    for (const MechanicalKey key : {OBY1, OBY2, CK, MK, GMK, GGMK, GGGMK, GGGGMK}) {
        if (KeyCode(key) == CredKeyCode) return true;
    }
    return false;
}

}  // namespace tessera

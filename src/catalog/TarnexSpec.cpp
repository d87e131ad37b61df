/*
 * Maps a Tarnex deadbolt's GlobalUID onto its fixed field of the clsDeviceSpec property string and
 * names kCapacity as the capacity field.
 */
#include "catalog/TarnexSpec.h"

namespace tessera {
namespace {

constexpr PropertyField kGlobalUID{1, 4};
constexpr PropertyField kCapacity{5, 5};

}  // namespace

clsDSTNX::clsDSTNX() : clsDeviceSpec({8, 0, 0, 2, 0}, "0    63   ", kCapacity) {}

std::int32_t clsDSTNX::GlobalUID() const {
    return static_cast<std::int32_t>(ReadNumber(kGlobalUID));
}

void clsDSTNX::SetGlobalUID(std::int32_t value) { WriteNumber(kGlobalUID, value); }

}  // namespace tessera

/*
 * Builds the default PropertyString of the offline locks and deadbolts from a padded capacity and
 * fixed flags, and reads and writes those flags.
 */
#include "catalog/OfflineLockSpecs.h"

namespace tessera {
namespace {

constexpr PropertyField kCapacity{1, 5};
constexpr PropertyField kUseFPI{6, 1};
constexpr PropertyField kDisableLockLeave{8, 1};

std::string CapacityCell(std::string_view capacity) {
    std::string cell(capacity);
    // Pads with spaces or cuts to five characters, e.g. "500" becomes "500  ".
    cell.resize(kCapacity.width, ' ');
    return cell;
}

}  // namespace

clsOfflineLockSpec::clsOfflineLockSpec(std::uint8_t keypadButtons, std::string_view defaultCapacity)
    : clsOfflineLockSpec({8, 8, 16, 7, keypadButtons}, CapacityCell(defaultCapacity) + "0") {}

clsOfflineLockSpec::clsOfflineLockSpec(const DeviceSpecLimits& limits,
                                       std::string defaultPropertyString)
    : clsDeviceSpec(limits, std::move(defaultPropertyString), kCapacity) {}

bool clsOfflineLockSpec::UseFPI() const { return ReadFlag(kUseFPI); }

void clsOfflineLockSpec::SetUseFPI(bool value) { WriteFlag(kUseFPI, value); }

clsDeadboltSpec::clsDeadboltSpec(std::uint8_t keypadButtons, std::string_view defaultCapacity,
                                 bool disableLNL)
    : clsOfflineLockSpec({8, 0, 0, 7, keypadButtons},
                         CapacityCell(defaultCapacity) + "0 " + (disableLNL ? "0" : "1")) {}

// The argument is ignored, so setting the flag through a clsOfflineLockSpec pointer, as
// GiveDoorLockType does, still stores "0".
void clsDeadboltSpec::SetUseFPI(bool) { WriteFlag(kUseFPI, false); }

std::uint8_t clsDeadboltSpec::DisableLockLeave() const {
    return static_cast<std::uint8_t>(ReadNumber(kDisableLockLeave));
}

void clsDeadboltSpec::SetDisableLockLeave(std::uint8_t value) {
    WriteNumber(kDisableLockLeave, value);
}

}  // namespace tessera

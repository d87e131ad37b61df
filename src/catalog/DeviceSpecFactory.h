#pragma once
// The device settings object for a door type; type 7 and unknown codes get the QM lock's.

#include <cstdint>
#include <memory>

#include "catalog/DeviceSpec.h"

namespace tessera {

class clsFacility;

// The deadbolts' default Lock & Leave digit follows the facility's DisableLNL.
std::unique_ptr<clsDeviceSpec> MakeDeviceSpec(std::int32_t DeviceType, const clsFacility& facility);

}  // namespace tessera

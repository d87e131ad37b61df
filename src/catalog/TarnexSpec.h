#pragma once
// clsDSTNX: a Tarnex key deadbolt. GlobalUID (the lock's number in the installation-wide
// Tarnex ID list) in positions 1-4, UserCapacity in positions 5-9.
// The look-ups in the master facility file's Tarnex ID list join once the data store exists.

#include "catalog/DeviceSpec.h"

namespace tessera {

class clsDSTNX : public clsDeviceSpec {
public:
    clsDSTNX();

    std::int32_t GlobalUID() const;
    void SetGlobalUID(std::int32_t value);
};

}  // namespace tessera

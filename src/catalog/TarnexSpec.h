#pragma once
// clsDSTNX: a Tarnex key deadbolt. GlobalUID (the lock's number in the installation-wide
// Tarnex ID list) in positions 1-4, UserCapacity in positions 5-9.
// The ID list itself is kept by TarnexGlobalIds in the store.

#include "catalog/DeviceSpec.h"

namespace tessera {

class clsDSTNX : public clsDeviceSpec {
public:
    clsDSTNX();

    std::int32_t GlobalUID() const;
    void SetGlobalUID(std::int32_t value);
};

}  // namespace tessera

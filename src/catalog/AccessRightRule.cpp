/*
 * Tests a door against a credential with two bitwise ANDs; each passes on any shared bit.
 */
#include "catalog/AccessRightRule.h"

#include "catalog/DeviceTypes.h"

namespace tessera {

bool AccessRightAllowed(const clsDeviceTypes& types, std::int32_t DoorType,
                        std::int32_t DoorCredSupport, std::int32_t CredType,
                        std::int32_t CredFunction) {
    // A Tarnex door's function mask is 1, so a credential with function 32 fails here.
    return (types.GetFunctionSupport(DoorType) & CredFunction) != 0 &&
           (DoorCredSupport & CredType) != 0;
}

}  // namespace tessera

#pragma once
// Whether a credential may keep an access right at a door: the door's lock type must accept the
// credential's function and the door must accept its type.

#include <cstdint>

namespace tessera {

class clsDeviceTypes;

bool AccessRightAllowed(const clsDeviceTypes& types, std::int32_t DoorType,
                        std::int32_t DoorCredSupport, std::int32_t CredType,
                        std::int32_t CredFunction);

}  // namespace tessera

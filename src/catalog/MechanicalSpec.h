#pragma once
// clsDSMEC: a mechanical lock. Its PropertyString holds the key way and the key codes of the
// master key system; it has no users, so UserCapacity is always 0.

#include "catalog/DeviceSpec.h"

namespace tessera {

// The key code fields, in the order they stand in the PropertyString.
enum class MechanicalKey { GGGGMK, GGGMK, GGMK, GMK, MK, CK, OBY1, OBY2 };

class clsDSMEC : public clsDeviceSpec {
public:
    clsDSMEC();

    std::string KeyWay() const;
    void SetKeyWay(std::string_view value);
    std::string KeyCode(MechanicalKey key) const;
    void SetKeyCode(MechanicalKey key, std::string_view value);

    // True when the key code is one of this lock's codes and the key way is the lock's.
    bool KeyFits(std::string_view CredKeyCode, std::string_view CredKeyWay) const;
};

}  // namespace tessera

#pragma once
// The door rules that follow from its lock type: giving a door a type, the credential types it
// must keep, and the Almanac limits of its device.

#include <cstdint>
#include <string>

#include "catalog/DeviceSpec.h"

namespace tessera {

class clsDeviceTypes;
class clsFacility;
class Ui;

// The fields of a door that its lock type decides.
struct DoorLockFields {
    std::int32_t Type = 0;
    std::string PropertyString;
    std::int32_t CredentialSupport = 0;
    std::int32_t UserCapacity = 0;
};

// Gives a new door, or one whose stored type differs, the defaults of the chosen type: the
// default PropertyString with First Person In from the facility (never on deadbolts) and every
// credential type the lock accepts. A door keeping its type is left as it is.
// Returns the credential types the door may choose from.
std::int32_t GiveDoorLockType(DoorLockFields& door, std::int32_t chosenType, bool isNewDoor,
                              const clsDeviceTypes& types, const clsFacility& facility);

// False, after telling the person, when no credential type is selected.
bool CheckCredentialSupportChosen(std::int32_t CredentialSupport, Ui& ui);

// False, after telling the person, when the door has more holidays or auto-unlocks than its
// device holds.
bool CheckAlmanacLimits(const clsDeviceSpec& lockSpec, std::int32_t holidays, std::int32_t autoUnlocks,
                        Ui& ui);

// Whether a holiday of this mode is offered for a door of this type.
bool HolidayOffered(const clsDeviceTypes& types, std::int32_t DeviceType, std::int32_t HolidayMode);

}  // namespace tessera

#pragma once
// A door as the door window and the command line edit it: the door with its lock settings and
// the calendar chosen for it, made new, read from the store, or given another lock type.

#include <vector>

#include "model/Device.h"

namespace tessera {

// A Tarnex door asked to take a new point ID at its next programming carries 12:01 AM on day
// zero as its last programming date: earlier than any real one, so it also counts as changed.
inline constexpr OleDate kResetPointMarker = 1.0 / 1440;

struct DoorEdit {
    explicit DoorEdit(clsDBConnection& connection) : door(connection) {}

    clsDevice door;  // the entered values, its lock type already given
    std::vector<std::int32_t> holidays;  // the calendar chosen for the door
    std::vector<std::int32_t> autoUnlocks;
    bool resetPointID = false;     // Tarnex: ask for a new point ID at the next programming
    bool vantorSetupRead = false;  // Vantor: the setup was read from the terminal
};

// A new door of the lock type with the type's defaults.
DoorEdit NewDoorEdit(clsDBConnection& connection, std::int32_t DeviceType);

// The stored door with its holidays and auto-unlocks.
Status LoadDoorEdit(clsDBConnection& connection, std::int32_t DoorNumber, DoorEdit& edit);

// Gives the door the lock type: the type's defaults when it differs from the door's, the door as
// it is otherwise. Returns the credential types a door of the type may accept.
std::int32_t ChangeDoorLockType(DoorEdit& edit, std::int32_t DeviceType,
                                const clsFacility& facility);

}  // namespace tessera

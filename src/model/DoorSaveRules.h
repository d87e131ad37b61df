#pragma once
// The rules a door must pass before it is saved, with their messages, and what an existing
// door loses when it can no longer hold it.

#include "model/DoorEdit.h"
#include "platform/Ui.h"

namespace tessera {

// Checks the rules in order (the first failure is shown and nothing is saved), saves the door
// and its calendar, and removes rights and calendar links the door can no longer hold, all in
// one change; then brings the facility's keypad settings up to date.
// Returns kSuccess, the failing status, or 0 when a rule refused or the person cancelled.
Status SaveDoorWithRules(DoorEdit& edit, clsDBConnection& connection, clsFacility& facility,
                         Ui& ui);

}  // namespace tessera

#pragma once
// The checks a changed set of program settings passes before it is saved.

#include "base/Facility.h"
#include "platform/Ui.h"

namespace tessera {

// Tells the person about the first value that cannot be used; true when all can.
bool CheckProgramSettings(const clsFacility& facility, Ui& ui);

}  // namespace tessera

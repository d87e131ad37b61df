#pragma once
// Programming the chosen hand reader and terminal doors on line, one after the other.

#include <cstdint>
#include <vector>

#include "platform/Ui.h"
#include "readers/ReaderLinks.h"
#include "store/DBConnection.h"

namespace tessera {

// Each Palmgate II door through its reader on the facility's hand reader port, each Vantor door
// through its terminal, in the order given; a door that fails is named to the person and the
// run goes on. A cancel (Ui::CancelRequested) stops the run between doors. Returns the doors
// programmed, which are marked programmed now: no transfer tool reports on them.
std::vector<std::int32_t> ProgramOnLineDoors(clsDBConnection& connection, Ui& ui,
                                             const std::vector<std::int32_t>& doors,
                                             readers::ReaderLinks links);

}  // namespace tessera

#pragma once
// Programming the chosen Palmgate II doors on line, one reader after the other.

#include <cstdint>
#include <vector>

#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {
namespace readers {
class HandReaderLink;
}

// Each door through its reader on the facility's hand reader port, in the order given. A cancel
// (Ui::CancelRequested) stops the run between doors. Returns the doors programmed, which are
// marked programmed now: no transfer tool reports on them.
std::vector<std::int32_t> ProgramHandReaderDoors(clsDBConnection& connection, Ui& ui,
                                                 const std::vector<std::int32_t>& doors,
                                                 readers::HandReaderLink& link);

}  // namespace tessera

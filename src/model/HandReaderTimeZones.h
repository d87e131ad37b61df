#pragma once
// The time zone table a Palmgate II door's reader gets from the open facility.

#include <cstdint>
#include <optional>
#include <string>

#include "model/HandReaderTimeTable.h"

namespace tessera {

class Ui;
class clsDBConnection;

// The door's auto-unlocks, then its holidays of the modes the reader takes (by start, so a
// later holiday wins a shared day), then the facility's time zones. When a step fails, one
// message naming the reader lists the failed steps, and the result is nullopt.
std::optional<HandReaderTimeTable> UpdateTimeZoneTable(clsDBConnection& connection,
                                                       std::int32_t DoorNumber,
                                                       const std::string& readerAddress, Ui& ui);

}  // namespace tessera

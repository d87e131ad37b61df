#pragma once
// The facility's Palmgate II doors, whose readers the hand credential window reads and
// enrols hands at.

#include <cstdint>
#include <string>
#include <vector>

#include "model/ReaderConnection.h"

namespace tessera {

class clsDBConnection;

struct HandReaderDoor {
    std::int32_t DoorNumber = 0;
    std::string Name;
    ReaderConnection line;
};

// In the order the facility lists its doors; none when they cannot be read.
std::vector<HandReaderDoor> PalmgateReaders(clsDBConnection& connection);

}  // namespace tessera

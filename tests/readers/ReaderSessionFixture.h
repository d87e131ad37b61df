#pragma once
// A programmer on a simulated line with one reader at unit address 3, reached over TCP/IP,
// with the status panel's texts kept.

#include <string>
#include <vector>

#include "model/ReaderConnection.h"
#include "readers/HandReaderProgramming.h"
#include "readers/NetworkHandReaderLink.h"
#include "readers/SimulatedReaderLine.h"
#include "store/StoreFixture.h"

namespace tessera::test {

class ReaderSessionFixture : public StoreFixture {
protected:
    explicit ReaderSessionFixture(sim::ReaderFaults faults = {}) : line({3}, faults) {}

    SimulatedReaderLine line;
    readers::NetworkHandReaderLink link{{"/dev/ttyS{index}", readers::Milliseconds(500)}};
    readers::HandReaderProgrammer programmer{
        link, connection, ui, clock, {line.Port()}};
    ReaderConnection reader{0, "127.0.0.1", 3, 0};
};

}  // namespace tessera::test

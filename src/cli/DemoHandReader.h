#pragma once
// The demo's Palmgate II reader at the gate: simulated on a loopback port while the demo runs,
// programmed on line like a real one, with a few events waiting for the monitor.

#include <cstdint>
#include <vector>

#include "sim/ServedReaderLine.h"
#include "store/DBConnection.h"

namespace tessera::cli {

class DemoHandReader {
public:
    explicit DemoHandReader(const clsFacility& facility);

    // Programs the demo's hand reader doors on line through the simulated reader; the doors
    // programmed.
    std::vector<std::int32_t> Program(clsDBConnection& connection, Ui& ui,
                                      const std::vector<std::int32_t>& doors);
    int Port() const { return line_.Port(); }

private:
    sim::ServedReaderLine line_;
};

}  // namespace tessera::cli

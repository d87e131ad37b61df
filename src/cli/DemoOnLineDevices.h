#pragma once
// The demo's on-line devices: the gate's Palmgate II reader and the turnstile's Vantor terminal,
// simulated on loopback addresses of their own (so two demos never meet) at the real ports, for
// as long as the demo runs, with a few events waiting for the monitor.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "demo/DemoSite.h"
#include "sim/ServedReaderLine.h"
#include "store/DBConnection.h"

namespace tessera::cli {

class DemoOnLineDevices {
public:
    explicit DemoOnLineDevices(const clsFacility& facility);

    // The loopback addresses the demo's on-line doors are given.
    const DemoOnLineAddresses& Addresses() const { return addresses_; }

private:
    DemoOnLineAddresses addresses_;
    std::unique_ptr<sim::ServedReaderLine> readers_;
    std::unique_ptr<sim::ServedTerminalLine> terminals_;
};

}  // namespace tessera::cli

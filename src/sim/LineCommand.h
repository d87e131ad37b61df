#pragma once
// What the line simulators share as programs: where they listen, their unit addresses, the
// state file, the clock that stamps their events, and serving until told to stop.

#include <optional>
#include <string>
#include <vector>

#include "readers/HandReaderRecords.h"
#include "sim/LineUnits.h"

namespace tessera::sim {

struct LineOptions {
    explicit LineOptions(std::string where) : tcp(std::move(where)) {}
    std::string tcp;
    bool pty = false;
    std::vector<int> units{0};
    std::string stateFile;
};

// --tcp, --units or --state with its value: nullopt when the option is another one, else
// whether the value is good.
std::optional<bool> ApplyLineOption(LineOptions& options, const std::string& option,
                                    const std::string& value);

// Comma-separated unit addresses 0-254.
bool ParseUnits(const std::string& text, std::vector<int>& units);

// The local time now, as the simulated units stamp their events.
readers::ZelTimeRecord SimulatorNow();

// Listens, prints "listening on WHERE", answers until SIGTERM or Ctrl-C and keeps the state
// file; returns the exit status.
int ServeLine(LineUnits& units, const LineOptions& options);

}  // namespace tessera::sim

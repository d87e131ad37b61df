#pragma once
// What the line simulators share as programs: where they listen, their unit addresses, the
// state file, the clock that stamps their events, and serving until told to stop.

#include <array>
#include <functional>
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

// Walks the arguments: flag(option) takes an option without a value and says whether it knew
// it; any other option takes the next argument as its value through valued. False at an
// unknown option, a missing value or a value valued refuses.
bool WalkOptions(const std::vector<std::string>& arguments,
                 const std::function<bool(const std::string&)>& flag,
                 const std::function<bool(const std::string&, const std::string&)>& valued);

// The command a --fail name stands for in the simulator's table.
template <typename Command, std::size_t N>
std::optional<Command> CommandNamed(const std::string& name,
                                    const std::array<std::pair<const char*, Command>, N>& table) {
    for (const auto& [known, command] : table)
        if (name == known) return command;
    return std::nullopt;
}

// Comma-separated unit addresses 0-254.
bool ParseUnits(const std::string& text, std::vector<int>& units);

// The local time now, as the simulated units stamp their events.
readers::ZelTimeRecord SimulatorNow();

// Listens, prints "listening on WHERE", answers until SIGTERM or Ctrl-C and keeps the state
// file; returns the exit status.
int ServeLine(LineUnits& units, const LineOptions& options);

}  // namespace tessera::sim

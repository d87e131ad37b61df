#pragma once
// The monitor's command line and its door list file.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/MonitorDoors.h"

namespace tessera::monitor {

struct MonitorOptions {
    std::filesystem::path doors;
    std::filesystem::path events;
    std::string mask;
    std::filesystem::path pid;  // empty: none written
    // Serial port index i of a door list line is this device with "{index}" replaced by i.
    std::string serialDevice = "/dev/ttyS{index}";
    std::chrono::milliseconds interval{1000};
    bool once = false;
    // Accepted for callers that pass it; each TCP line of the door list names its own port.
    int port = 3001;
};

// nullopt when an option is unknown, lacks its value or --doors, --events or --mask is missing.
std::optional<MonitorOptions> ParseMonitorOptions(const std::vector<std::string>& arguments);

// The usable lines of the door list file (CR LF or LF); nullopt when it cannot be read.
// Lines that are not door list lines are left out.
std::optional<std::vector<MonitorDoorLine>> ReadDoorList(const std::filesystem::path& file);

}  // namespace tessera::monitor

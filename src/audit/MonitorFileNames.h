#pragma once
// The files the hand reader monitor and the program share, in the facility's export folder
// and named after the facility number: Monitor-001.evt and so on.

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/Facility.h"

namespace tessera {

struct MonitorFiles {
    std::filesystem::path events;  // appended by the monitor
    std::filesystem::path taken;   // the events file renamed away while it is stored
    std::filesystem::path doors;   // the door list the monitor polls
    std::filesystem::path pid;     // the running monitor's process number
    std::filesystem::path log;     // the monitor's output
    std::filesystem::path kept;    // event lines that could not be stored yet
};

MonitorFiles MonitorFilesOf(const clsFacility& facility);
// The name of MonitorFiles::taken for a facility number.
std::string MonitorTakenFileName(std::int32_t facilityNumber);

}  // namespace tessera

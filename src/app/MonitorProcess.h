#pragma once
// The hand reader monitor as a process: where its program is, whether it runs for the
// facility, starting it detached and stopping it. The files it uses are MonitorFilesOf's.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Facility.h"

namespace tessera {

// tessera-monitor beside the running program, or in the build tree's monitor folder.
std::filesystem::path MonitorProgram();
// The monitor's arguments for the facility: its door list, events and pid files, the mask.
std::vector<std::string> MonitorArguments(const clsFacility& facility);
// The process number when the pid file names a live tessera-monitor; a stale file counts as
// stopped.
std::optional<pid_t> RunningMonitor(const clsFacility& facility);
// Asks it to stop (SIGTERM) and waits up to 3 s; true when it has gone.
bool StopMonitor(pid_t pid);
// Starts the program with the arguments in its own session, stdin from /dev/null and its
// output appended to the log file; writes its pid file. nullopt when it could not be started.
std::optional<pid_t> StartDetachedMonitor(const std::filesystem::path& program,
                                          const std::vector<std::string>& arguments,
                                          const std::filesystem::path& log,
                                          const std::filesystem::path& pidFile);

}  // namespace tessera

#pragma once
// Ctrl-C, SIGTERM and SIGHUP ask the running command to stop instead of ending the program at
// once, so the open facility is still stored; a second one ends the program. SIGPIPE is
// ignored, so a closed output pipe is a failed write rather than a lost working copy.

#include <stdexcept>

namespace tessera::cli {

void CatchStopSignals();
// The signal that asked to stop, or 0.
int StopSignal();

// Thrown when a prompt is cut short by a stop signal.
class StopRequested : public std::runtime_error {
public:
    StopRequested() : std::runtime_error("stopped by a signal") {}
};

}  // namespace tessera::cli

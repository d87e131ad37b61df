#pragma once
// Thrown when a prompt is cut short by a stop signal.

#include <stdexcept>

namespace tessera::cli {

class StopRequested : public std::runtime_error {
public:
    StopRequested() : std::runtime_error("stopped by a signal") {}
};

}  // namespace tessera::cli

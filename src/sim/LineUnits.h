#pragma once
// The simulated units of one line (hand readers or terminals): what each request gets back.

#include <optional>
#include <string>

#include "readers/HandReaderFrame.h"

namespace tessera::sim {

class LineUnits {
public:
    virtual ~LineUnits() = default;
    // Nothing when no unit answers: an unknown address stays silent, as on a shared line.
    virtual std::optional<readers::Frame> Answer(const readers::Frame& request) = 0;
    // The state file: one line per fact, documented in docs/protocols.md.
    virtual std::string Describe() const = 0;
};

}  // namespace tessera::sim

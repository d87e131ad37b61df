#pragma once
// What a desk read needs from the window it runs in: where the wait shows its seconds left,
// the Read button turning into Cancel and back, whether Cancel was pressed, and the clocks
// (injectable, so tests never wait).

#include <cstdint>
#include <functional>
#include <string>

#include "desk/PollingWait.h"

namespace tessera {

struct DeskReadHooks {
    std::function<void(const std::string&)> showValue = [](const std::string&) {};
    std::function<void(bool waiting)> waiting = [](bool) {};
    std::function<bool()> cancelled = [] { return false; };
    WaitClock clock;  // the window lets itself process input in clock.pause
    // Seconds from 1970-01-01 00:00:00 to the present local time; default: the system's.
    std::function<std::int64_t()> localSeconds;
};

}  // namespace tessera

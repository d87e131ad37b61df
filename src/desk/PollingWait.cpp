/*
 * Polls done first, then cancel, then the deadline, so a result present at the last poll still
 * wins.
 */
#include "desk/PollingWait.h"

#include <thread>

namespace tessera {

WaitEnd WaitFor(const PollingWait& wait, WaitClock clock) {
    if (!clock.now) clock.now = [] { return std::chrono::steady_clock::now(); };
    if (!clock.pause) clock.pause = [](DeskMilliseconds pause) { std::this_thread::sleep_for(pause); };
    const auto deadline = clock.now() + wait.limit;
    for (;;) {
        if (wait.done()) return WaitEnd::Done;
        if (wait.cancelled()) return WaitEnd::Cancelled;
        const auto now = clock.now();
        if (now >= deadline) return WaitEnd::TimedOut;
        // The seconds are rounded up: 1.2 s left shows 2.
        const auto left = std::chrono::ceil<std::chrono::seconds>(deadline - now);
        wait.showLeft(static_cast<int>(left.count()));
        clock.pause(wait.every);
    }
}

}  // namespace tessera

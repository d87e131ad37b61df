#pragma once
// Waiting at the desk for a device (a card at the reader, the programmer coming back, a key in
// the key reader): polled at a fixed interval, with the seconds left shown and a Cancel, up to
// a time limit. The clock and the pause are injectable so tests never wait.

#include <chrono>
#include <functional>

namespace tessera {

using DeskMilliseconds = std::chrono::milliseconds;

struct WaitClock {
    std::function<std::chrono::steady_clock::time_point()> now;  // default: the steady clock
    std::function<void(DeskMilliseconds)> pause;                 // default: the thread sleeps
};

enum class WaitEnd { Done, Cancelled, TimedOut };

struct PollingWait {
    DeskMilliseconds limit{30000};
    DeskMilliseconds every{50};
    std::function<bool()> done;                       // polled; true ends the wait
    std::function<bool()> cancelled = [] { return false; };
    std::function<void(int secondsLeft)> showLeft = [](int) {};
};

// Polls until done, cancelled or the limit has passed since the start.
WaitEnd WaitFor(const PollingWait& wait, WaitClock clock = {});

}  // namespace tessera

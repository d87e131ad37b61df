/*
 * Tests WaitFor on a fake clock that moves only when the wait pauses. A PollingWait with a 1000 ms
 * limit and a 50 ms interval polls done and cancelled on each round and reports the seconds left.
 * The result says whether the wait ended because done was true, because it was cancelled, or at
 * the limit.
 */
#include <gtest/gtest.h>

#include "desk/PollingWait.h"

namespace tessera {
namespace {

using std::chrono::milliseconds;

// A clock that moves only when the wait pauses.
struct CountedClock {
    std::chrono::steady_clock::time_point now{};
    int pauses = 0;
    WaitClock Clock() {
        return {[this] { return now; },
                [this](milliseconds pause) {
                    now += pause;
                    ++pauses;
                }};
    }
};

TEST(PollingWait, EndsWhenDoneCancelledOrAtTheLimitShowingTheSecondsLeft) {
    CountedClock clock;
    std::vector<int> shown;
    // The fields in order are the limit, the pause between polls, done, cancelled and the
    // seconds-left callback.
    PollingWait wait{milliseconds(1000), milliseconds(50), [] { return false; },
                     [] { return false; }, [&](int left) { shown.push_back(left); }};
    EXPECT_EQ(WaitFor(wait, clock.Clock()), WaitEnd::TimedOut);
    // 1000 ms divided by 50 ms is 20 pauses before the limit is reached.
    EXPECT_EQ(clock.pauses, 20);
    EXPECT_EQ(shown.front(), 1);

    int polls = 0;
    // Done turns true on the third poll and ends the wait there. Each wait gets a fresh clock
    // starting at zero.
    wait.done = [&] { return ++polls == 3; };
    EXPECT_EQ(WaitFor(wait, CountedClock{}.Clock()), WaitEnd::Done);

    wait.done = [] { return false; };
    wait.cancelled = [] { return true; };
    EXPECT_EQ(WaitFor(wait, CountedClock{}.Clock()), WaitEnd::Cancelled);
}

}  // namespace
}  // namespace tessera

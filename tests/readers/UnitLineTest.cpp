/*
 * Tests UnitLine calls to a unit on a served line. A request whose answer is lost returns NoAnswer
 * but leaves the line open, so the same call made again succeeds. An answer that comes back late
 * is never handed to a later request. A LineWait watcher is told when each wait ends and can cut a
 * wait short. A line that cannot be opened stays closed.
 */
#include <gtest/gtest.h>

#include <thread>

#include "readers/TerminalCommands.h"
#include "readers/UnitLine.h"
#include "sim/ServedReaderLine.h"

namespace tessera::readers {
namespace {

constexpr std::uint8_t kUnit = 2;
constexpr auto kClearUsers = static_cast<std::uint8_t>(TerminalCommand::ClearUsers);
// This is the UnitLine time-out for each call; LateFirstAnswer sleeps for 1.5 times this value.
constexpr Milliseconds kTimeOut{300};

// The served unit drops its answer to ClearUsers and sets answerDropped. The test below expects
// only the first answer to be lost.
sim::TerminalFaults DroppingClearUsers() {
    sim::TerminalFaults faults;
    faults.dropping = TerminalCommand::ClearUsers;
    return faults;
}

// A call whose answer was lost can be made again on the same line, over TCP and serial.
TEST(UnitLine, ACallWhoseAnswerWasLostIsAnsweredWhenMadeAgain) {
    // Runs once over TCP and once over a pseudo terminal; with port 0 a free port is picked, and
    // line.Port() reports it.
    for (const bool serial : {false, true}) {
        auto server = serial ? sim::HandReaderServer::OnPseudoTerminal()
                             : sim::HandReaderServer::OnTcp("127.0.0.1", 0);
        sim::ServedLine<sim::TerminalUnits> line(std::move(server), std::vector<int>{kUnit},
                                                 DroppingClearUsers());
        UnitLine unitLine({"", kTimeOut});
        ASSERT_TRUE(serial ? unitLine.OpenSerial(line.Where())
                           : unitLine.OpenTcp("127.0.0.1", line.Port()));

        // The answer is dropped, so the call waits out its 300 ms and then gives up.
        EXPECT_EQ(unitLine.Call(kUnit, kClearUsers).result, CallResult::NoAnswer) << serial;
        EXPECT_TRUE(unitLine.IsOpen());
        EXPECT_EQ(unitLine.Call(kUnit, kClearUsers).result, CallResult::Ok) << serial;
        EXPECT_TRUE(line.ServedUnits().Terminal(kUnit)->answerDropped);

        unitLine.Close();
        // After Close, a call returns NotOpen without reaching the line.
        EXPECT_EQ(unitLine.Call(kUnit, kClearUsers).result, CallResult::NotOpen);
    }
}

// Answers every request with its number on the line, the first one only well after the
// caller's time-out.
class LateFirstAnswer final : public sim::LineUnits {
public:
    // The first request sleeps 450 ms, past the 300 ms time-out. Each answer echoes the address,
    // sets kAnswerFlag on the command and carries the request count.
    std::optional<Frame> Answer(const Frame& request) override {
        if (++requests_ == 1) std::this_thread::sleep_for(kTimeOut * 3 / 2);
        return Frame{request.address,
                     static_cast<std::uint8_t>(request.command | kAnswerFlag),
                     {0, static_cast<std::uint8_t>(requests_)}};
    }
    std::string Describe() const override { return {}; }

private:
    int requests_ = 0;
};

TEST(UnitLine, ALateAnswerIsNeverTakenForTheNextRequests) {
    sim::ServedLine<LateFirstAnswer> line(sim::LineAddress{});
    UnitLine unitLine({"", kTimeOut});
    ASSERT_TRUE(unitLine.OpenTcp("127.0.0.1", line.Port()));

    EXPECT_EQ(unitLine.Call(kUnit, kClearUsers).result, CallResult::NoAnswer);
    const auto repeated = unitLine.Call(kUnit, kClearUsers);
    EXPECT_EQ(repeated.result, CallResult::Ok);
    // The repeated call gets the answer counted 2, so the late answer counted 1 was thrown away.
    EXPECT_EQ(repeated.data, Bytes{2});
}

// Gives a wait up at its third look, as a person pressing Cancel would.
struct GivingUp final : LineWait {
    int looks = 0;
    int ended = 0;
    // Returns true at the first and second looks and false from the third look on.
    bool StillWaiting() override { return ++looks < 3; }
    void WaitEnded() override { ++ended; }
};

TEST(UnitLine, AWatcherSeesEveryWaitAndCanGiveItUp) {
    sim::ServedLine<sim::TerminalUnits> line(sim::LineAddress{}, std::vector<int>{kUnit},
                                             DroppingClearUsers());
    GivingUp watcher;
    // A one-minute time-out, so in the test only the watcher can end the wait for the dropped
    // answer.
    LinkOptions options{"", Milliseconds(60000)};
    options.watcher = &watcher;
    UnitLine unitLine(options);
    ASSERT_TRUE(unitLine.OpenTcp("127.0.0.1", line.Port()));
    // Opening the line counts as one wait.
    EXPECT_EQ(watcher.ended, 1);

    EXPECT_EQ(unitLine.Call(kUnit, kClearUsers).result, CallResult::NoAnswer);
    // The dropped answer keeps the call waiting until the third look gives up.
    EXPECT_EQ(watcher.looks, 3);
    EXPECT_EQ(watcher.ended, 2);
    // StillWaiting now returns false at every look, yet this answer is not lost, and the call
    // returns Ok and ends one more wait.
    EXPECT_EQ(unitLine.Call(kUnit, kClearUsers).result, CallResult::Ok);
    EXPECT_EQ(watcher.ended, 3);
}

TEST(UnitLine, ALineThatCannotBeOpenedIsNotOpen) {
    UnitLine unitLine({"/nonexistent/tty{index}", kTimeOut});
    // The pattern names a device that does not exist, so opening must fail.
    EXPECT_FALSE(unitLine.OpenSerial(unitLine.SerialDevice(0)));
    EXPECT_FALSE(unitLine.IsOpen());
    EXPECT_EQ(unitLine.Call(kUnit, kClearUsers).result, CallResult::NotOpen);
}

}  // namespace
}  // namespace tessera::readers

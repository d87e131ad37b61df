/*
 * Tests reading an iButton through the programmer's drive. The read writes a request file that
 * holds a time stamp, runs the transfer tool with the drive, and waits in 50 ms pauses up to 30
 * seconds for the drive to go away and come back. It then accepts an answer file that starts with
 * the same time stamp and follows it with the number. Here the drive is a folder, the tool is a
 * shell script, and the pause hook moves the folder back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestRoot.h"
#include "base/Facility.h"
#include "desk/ProgrammerRead.h"
#include "platform/Clock.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNumber = "0123456789ABCDEF";

TEST(IButtonTimeStamp, IsTheLastEightDigitsZeroPadded) {
    // 1700000123 keeps its last eight digits, 00000123. Shorter values are zero-padded on the
    // left.
    EXPECT_EQ(IButtonTimeStamp(1700000123), "00000123");
    EXPECT_EQ(IButtonTimeStamp(12345), "00012345");
    EXPECT_EQ(IButtonTimeStamp(0), "00000000");
}

// The programmer's drive is a folder; the transfer tool is a script that records its arguments
// and plays the programmer; the wait's pause brings the drive back when the case says so.
class ProgrammerReadTest : public ::testing::Test {
protected:
    // localSeconds is fixed so the request's time stamp is known. showValue and waiting record the
    // countdown text and the caption changes. Each pause can return the drive from its away name,
    // which plays the programmer reconnecting.
    ProgrammerReadTest() {
        fs::create_directory(drive);
        facility.ProgrammerPath = drive.string();
        facility.TransferTool = (root.path() / "tool.sh").string();
        hooks.localSeconds = [] { return std::int64_t{1700000123}; };
        hooks.showValue = [this](const std::string& text) { shownValues.push_back(text); };
        hooks.waiting = [this](bool waiting) { captions.push_back(waiting); };
        hooks.clock = {[this] { return now; },
                       [this](DeskMilliseconds pause) {
                           now += pause;
                           ++pauses;
                           if (bringBack && fs::exists(away)) fs::rename(away, drive);
                       }};
    }

    // The tool's part after recording its arguments; $d is the drive.
    void Tool(const std::string& play) {
        // The script writes its arguments to a file next to itself. It then takes the drive path
        // from its first argument by removing the /sp prefix, and runs the given step with it.
        root.Write("tool.sh",
                   "#!/bin/sh\nprintf '%s ' \"$@\" > \"$(dirname \"$0\")/arguments\"\n"
                   "d=${1#/sp}\n" +
                       play + "\n");
        // The script must be executable for the read to be able to run it.
        fs::permissions(root.path() / "tool.sh", fs::perms::owner_all);
    }
    std::optional<std::string> Read() { return ReadIButtonFromProgrammer(facility, ui, hooks); }
    // Looks in both places, because a case can end with the drive still renamed away.
    bool Left(const char* file) const {
        return fs::exists(drive / file) || fs::exists(away / file);
    }

    test::TestRoot root;
    FixedClock clock{OleDate{}};
    clsFacility facility{root.Paths(), clock};
    fs::path drive = root.path() / "QUIP";
    fs::path away = root.path() / "QUIP.away";
    ScriptedUi ui;
    DeskReadHooks hooks;
    std::chrono::steady_clock::time_point now{};
    int pauses = 0;
    bool bringBack = true;
    std::vector<std::string> shownValues;
    std::vector<bool> captions;
};

TEST_F(ProgrammerReadTest, AGoodAnswerGivesTheNumberAndLeavesNoFile) {
    // A leftover answer file from before must not be taken as the answer. The tool overwrites it
    // with the request's stamp followed by the number.
    root.Write("QUIP/put12377.btn", "old answer");
    Tool(std::string("printf '%s' \"$(cat \"$d/get12345.btn\")") + kNumber +
         "\" > \"$d/put12377.btn\"; mv \"$d\" \"$d.away\"");
    EXPECT_EQ(Read(), kNumber);
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Touch iButton", "iButton Successfully read"}));
    // The tool gets the drive with /sp in front, then /e.
    EXPECT_EQ(root.Read("arguments"), "/sp" + drive.string() + " /e ");
    EXPECT_EQ(shownValues, std::vector<std::string>{"Touch iButton to QUIP Programmer  30"});
    // The waiting caption is turned on for the wait and off again when it ends.
    EXPECT_EQ(captions, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Left(kIButtonRequestFile));
    EXPECT_FALSE(Left(kIButtonAnswerFile));
}

TEST_F(ProgrammerReadTest, TheRequestCarriesTheTimeStamp) {
    // The tool copies the request out before the drive goes away, so its contents can be checked
    // after the read.
    Tool("cp \"$d/get12345.btn\" \"$(dirname \"$0\")/request\"; mv \"$d\" \"$d.away\"");
    hooks.localSeconds = [] { return std::int64_t{12345}; };
    Read();
    EXPECT_EQ(root.Read("request"), "00012345");
}

struct FailedRead {
    const char* name;
    const char* play;  // the tool's part
    bool bringBack;
    bool cancel;
    std::vector<std::string> texts;
};

std::string StillThere() {
    return "Error Disconnecting QUIP programmer\nPlease Disconnect Manually\n"
           "Wait for Read iButton Message on QUIP\nand Reconnect before reading an iButton\n"
           "Click OK before reading an iButton\nand after reconnecting the QUIP programmer";
}

TEST_F(ProgrammerReadTest, FailuresGiveTheirMessagesAndNoValue) {
    // In order: an answer whose stamp differs from the request; a drive that returns without an
    // answer; a drive that never returns; a cancelled wait; and a drive that never leaves, which
    // first shows the disconnect instructions.
    const FailedRead cases[] = {
        {"stale",
         "printf '00000124%s' 0123456789ABCDEF > \"$d/put12377.btn\"; mv \"$d\" \"$d.away\"",
         true,
         false,
         {"Touch iButton", "Invalid timestamp on iButton read file"}},
        {"back without answer",
         "mv \"$d\" \"$d.away\"",
         true,
         false,
         {"Touch iButton", "Timeout attempting to read iButton"}},
        {"never back",
         "mv \"$d\" \"$d.away\"",
         false,
         false,
         {"Touch iButton", "Timeout attempting to read iButton"}},
        {"cancelled", "mv \"$d\" \"$d.away\"", false, true, {"Touch iButton", "Cancelled"}},
        {"drive stays",
         "true",
         true,
         false,
         {"Touch iButton", StillThere(), "Timeout attempting to read iButton"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The box log is reset for each case, while the drive and tool files carry over from the
        // case before.
        ui = ScriptedUi();
        Tool(c.play);
        bringBack = c.bringBack;
        hooks.cancelled = [&c] { return c.cancel; };
        EXPECT_EQ(Read(), std::nullopt);
        EXPECT_EQ(ui.texts(), c.texts);
        // In every failure the answer file is gone. The request file is checked only when the
        // drive came back.
        EXPECT_FALSE(Left(kIButtonAnswerFile));
        // Once the drive is back the exchange leaves nothing behind.
        if (c.bringBack) {
            EXPECT_FALSE(Left(kIButtonRequestFile));
        }
        // The waiting caption is always switched off again, even on failure.
        EXPECT_EQ(captions.back(), false);
        // Puts the drive back under its own name for the next case.
        if (fs::exists(away)) fs::rename(away, drive);
    }
}

TEST_F(ProgrammerReadTest, TheWaitPollsEvery50MsFor30Seconds) {
    Tool("mv \"$d\" \"$d.away\"");
    bringBack = false;
    Read();
    // 30 seconds at 50 ms is 600 pauses. The countdown runs from 30 down to 1.
    EXPECT_EQ(pauses, 600);
    EXPECT_EQ(shownValues.front(), "Touch iButton to QUIP Programmer  30");
    EXPECT_EQ(shownValues.back(), "Touch iButton to QUIP Programmer  1");
}

TEST_F(ProgrammerReadTest, NoProgrammerIsTold) {
    facility.ProgrammerPath = (root.path() / "nowhere").string();
    EXPECT_EQ(Read(), std::nullopt);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"QUIP Programmer not detected"});
}

}  // namespace
}  // namespace tessera

/*
 * Tests reading a key through the hand reader. A simulated key reader unit is served over TCP, or
 * over a pseudo-terminal for the serial-port path. A fake clock counts the 50 ms pauses between
 * polls. ReadTarnexKeyOn polls the line until a key appears, the wait is cancelled or 15 seconds
 * pass. A key whose number does not start with 01 is refused.
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "base/Facility.h"
#include "catalog/IButton.h"
#include "desk/KeyReader.h"
#include "platform/Clock.h"
#include "readers/UnitLine.h"
#include "sim/KeyReaderUnit.h"
#include "sim/ServedReaderLine.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

using KeyReaderLine = sim::ServedLine<sim::KeyReaderUnit>;

// A valid iButton number whose first two digits are, or are not, "01".
std::string SampleKey(bool standard) {
    // Tries serials from 1 upward until the made number's first two digits match the requested
    // kind; there is no upper bound on the search.
    for (std::uint64_t serial = 1;; ++serial) {
        std::string key = MakeIButtonValue(serial, 0x01);
        if ((key.compare(0, 2, "01") == 0) == standard) return key;
    }
}

class KeyReaderTest : public ::testing::Test {
protected:
    // Every pause moves the fake clock by the requested time and is counted, so tests can check
    // polls against pauses.
    KeyReaderTest() {
        hooks.clock = {[this] { return now; },
                       [this](DeskMilliseconds pause) {
                           now += pause;
                           ++pauses;
                       }};
    }
    std::optional<std::string> ReadOver(KeyReaderLine& reader) {
        // Each read opens a fresh TCP line to the simulated reader's port on the local machine.
        readers::UnitLine line(readers::LinkOptions{});
        EXPECT_TRUE(line.OpenTcp("127.0.0.1", reader.Port()));
        return ReadTarnexKeyOn(line, ui, hooks);
    }

    ScriptedUi ui;
    DeskReadHooks hooks;
    std::chrono::steady_clock::time_point now{};
    int pauses = 0;
};

TEST_F(KeyReaderTest, WaitsForTheKeyAndTakesAStandardOne) {
    const std::string key = SampleKey(true);
    // The key appears only after 3 empty polls, so the fourth poll finds it and there is one pause
    // between each pair of polls.
    KeyReaderLine reader(sim::LineAddress{}, key, 3);
    EXPECT_EQ(ReadOver(reader), key);
    EXPECT_EQ(reader.ServedUnits().Polls(), 4);
    EXPECT_EQ(pauses, 3);
    EXPECT_TRUE(ui.texts().empty());
}

TEST_F(KeyReaderTest, AKeyThatIsNotStandardIsRefused) {
    KeyReaderLine reader(sim::LineAddress{}, SampleKey(false), 0);
    EXPECT_EQ(ReadOver(reader), std::nullopt);
    EXPECT_EQ(ui.shown(),
              (std::vector<ScriptedUi::Shown>{{"Invalid Key", "Not a standard Tarnex Key"}}));
}

TEST_F(KeyReaderTest, NoKeyTimesOutAfter15SecondsPolledEvery50Ms) {
    KeyReaderLine reader(sim::LineAddress{}, std::nullopt, 0);
    EXPECT_EQ(ReadOver(reader), std::nullopt);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Time out"});
    // 15 seconds at 50 ms is 300 pauses. There is one poll before the first pause and one after
    // each pause, which makes 301.
    EXPECT_EQ(pauses, 300);
    EXPECT_EQ(reader.ServedUnits().Polls(), 301);
}

TEST_F(KeyReaderTest, CancelEndsTheWait) {
    KeyReaderLine reader(sim::LineAddress{}, std::nullopt, 0);
    // Cancel reports true at once, so the wait ends before any key could be read.
    hooks.cancelled = [] { return true; };
    EXPECT_EQ(ReadOver(reader), std::nullopt);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Cancelled"});
}

// The serial port of the settings file: port n is device index n - 1.
class KeyReaderPortTest : public KeyReaderTest {
protected:
    test::TestRoot root;
    FixedClock clock{OleDate{}};
    clsFacility facility{root.Paths(), clock};
};

TEST_F(KeyReaderPortTest, ReadsAKeyOverTheSerialPortOfTheSettings) {
    const std::string key = SampleKey(true);
    // The reader listens on a pseudo-terminal, so the real serial-port path is exercised.
    KeyReaderLine reader(sim::HandReaderServer::OnPseudoTerminal(), key, 2);
    const std::string device = reader.Where();  // /dev/pts/N
    const auto slash = device.rfind('/');
    // The device template keeps the directory and puts {index} in place of the number. ComPort is
    // set to N + 1 so that index N - 1... that is, port n maps back to device N.
    facility.KeyReaderSerialDevice = device.substr(0, slash + 1) + "{index}";
    facility.ComPort = std::stoi(device.substr(slash + 1)) + 1;
    // Clears the fixture's fake clock for this read.
    hooks.clock = {};
    EXPECT_EQ(ReadTarnexKey(facility, ui, hooks), key);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Insert Key"});
}

TEST_F(KeyReaderPortTest, AMissingReaderCannotBeRead) {
    // The template points at a file in the test root that does not exist, so opening the port
    // fails after the prompt.
    facility.KeyReaderSerialDevice = (root.path() / "tty{index}").string();
    EXPECT_EQ(ReadTarnexKey(facility, ui, hooks), std::nullopt);
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Insert Key", "Unable To Read Key"}));
}

}  // namespace
}  // namespace tessera

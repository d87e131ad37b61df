#include "catalog/CredentialTypes.h"
#include "catalog/TerminalSpec.h"
#include "model/Device.h"
#include "programming/TerminalProgramming.h"
#include "readers/NetworkTerminalLink.h"
#include "sim/ServedReaderLine.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

using readers::TerminalCommand;
using std::chrono::milliseconds;

sim::TerminalFaults Faults(int answerFrom, std::optional<TerminalCommand> failing = {}) {
    sim::TerminalFaults faults;
    faults.answerFrom = answerFrom;
    faults.failing = failing;
    return faults;
}

// Terminal 2 on a loopback line; the pauses and the repeat clock are counted, not waited.
class TerminalProgrammingTest : public test::CredentialFixture {
protected:
    explicit TerminalProgrammingTest(sim::TerminalFaults faults = {}) : line({2}, faults) {
        facility.UseVantor = true;
        facility.VTRSiteCode = 77;
        door.SetDBConnection(connection);
        EXPECT_EQ(door.UpdateFromDB(AddTypedDoor("Dock", kVantor, kCredCard, 500)), kSuccess);
        auto& terminal = dynamic_cast<clsDSVTR&>(door.LockSpec());
        terminal.SetConnectionType(0);
        terminal.SetTCPIPAddress("127.0.0.1");
        terminal.SetPortNumber(line.Port());
        terminal.SetreaderAddress(2);
        retry.sleep = [this](milliseconds pause) {
            pauses.push_back(pause);
            now += pause;
        };
        retry.now = [this] { return now; };
    }

    Status Program() { return ProgramTerminal(link, connection, ui, door, retry); }

    sim::ServedTerminalLine line;
    readers::NetworkTerminalLink link{{"/dev/ttyS{index}", milliseconds(300)}};
    clsDevice door;
    TerminalRetry retry;
    std::vector<milliseconds> pauses;
    std::chrono::steady_clock::time_point now{};
};

TEST_F(TerminalProgrammingTest, TheTerminalHoldsTheDoorsCardsScheduleAndCalendar) {
    const OleDate midnight = ToOleDate(1899, 12, 30);
    ASSERT_EQ(connection.SaveTimeZone(2, "Day Shift", midnight + 8.0 / 24, midnight + 17.0 / 24,
                                      "0111110"),
              kSuccess);
    const CredentialRecord card = SaveCredential(AddPerson("Curie", "Marie"), kCredCard, "12345");
    ASSERT_EQ(Grant(door.ID, card.ID, "01000000"), kSuccess);
    ASSERT_EQ(Grant(door.ID, SaveCredential(AddPerson("Pin", "Only"), kCredPIN, "4321").ID), kSuccess);

    EXPECT_EQ(Program(), kSuccess);

    const auto terminal = line.Units().Terminal(2);
    ASSERT_TRUE(terminal);
    EXPECT_EQ(terminal->clock, readers::TimeRecord(FromOleDate(clock.Now())));
    ASSERT_EQ(terminal->users.size(), 1u);
    EXPECT_EQ(terminal->users[0],
              (TerminalUser{card.ID, "0000004D00003039", 0b10, "Curie, Marie"}));
    const TerminalTimeZone dayShift{2, {8, 0, 17, 0, 0x3E}};
    EXPECT_NE(std::find(terminal->timeZones.begin(), terminal->timeZones.end(), dayShift),
              terminal->timeZones.end());
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(ui.shown().empty());
    const auto log = LogMessages();
    EXPECT_EQ(log.front(), "VTRTest.TCPInterfaceOpen Term2");
    EXPECT_EQ(log.back(), "VTRTest.TCPInterfaceClose Term2");
}

class TerminalAnsweringOnTheThirdAttempt : public TerminalProgrammingTest {
protected:
    TerminalAnsweringOnTheThirdAttempt() : TerminalProgrammingTest(Faults(3)) {}
};

TEST_F(TerminalAnsweringOnTheThirdAttempt, IsProgrammedAfterTwoPauses) {
    EXPECT_EQ(Program(), kSuccess);
    EXPECT_EQ(pauses, (std::vector<milliseconds>{milliseconds(300), milliseconds(300)}));
    EXPECT_TRUE(line.Units().Terminal(2)->clock);
}

class TerminalNeverAnswering : public TerminalProgrammingTest {
protected:
    TerminalNeverAnswering() : TerminalProgrammingTest(Faults(0)) {}
};

TEST_F(TerminalNeverAnswering, GivesUpAfterThreeAttemptsAndSendsNothing) {
    EXPECT_EQ(Program(), errDeviceConnectFailed);
    EXPECT_EQ(pauses, std::vector<milliseconds>(3, milliseconds(300)));
    EXPECT_EQ(line.Units().Terminal(2)->identifyRequests, 3);
    EXPECT_FALSE(line.Units().Terminal(2)->clock);
}

class TerminalRefusingDaylightSaving : public TerminalProgrammingTest {
protected:
    TerminalRefusingDaylightSaving()
        : TerminalProgrammingTest(Faults(1, TerminalCommand::DaylightSaving)) {}
};

TEST_F(TerminalRefusingDaylightSaving, NoToTheQuestionClosesWithNothingFurtherSent) {
    ui.QueueAnswer(Answer::No);

    EXPECT_EQ(Program(), errNoReplyFromController);

    const std::vector<ScriptedUi::Shown> asked{
        {"", "Unable to set Daylight Savings setting, Continue programming reader 2?"}};
    EXPECT_EQ(ui.shown(), asked);
    EXPECT_FALSE(line.Units().Terminal(2)->clock);
    EXPECT_GE(now - std::chrono::steady_clock::time_point{}, retry.repeatLimit);
    EXPECT_EQ(LogMessages().back(), "VTRTest.TCPInterfaceClose Term2");
}

TEST_F(TerminalRefusingDaylightSaving, YesToTheQuestionGoesOn) {
    ui.QueueAnswer(Answer::Yes);
    EXPECT_EQ(Program(), kSuccess);
    EXPECT_TRUE(line.Units().Terminal(2)->clock);
}

TEST(TerminalDaylight, TheNextChangesComeFromThisYearOrTheNext) {
    const ReaderDaylightDates dates{{3, 8, 2}, {11, 1, 2}};
    const auto in = [](int year, int month, int day) {
        return readers::TimeRecord({year, month, day, 2, 0, 0});
    };
    const auto june = NextDaylightChanges({2026, 6, 1, 12, 0, 0}, dates, dates);
    EXPECT_EQ(june.toDaylight, in(2027, 3, 8));
    EXPECT_EQ(june.toStandard, in(2026, 11, 1));
    const auto none = NextDaylightChanges({2026, 6, 1, 12, 0, 0}, std::nullopt, std::nullopt);
    EXPECT_EQ(none, readers::TerminalDaylight{});
}

}  // namespace
}  // namespace tessera

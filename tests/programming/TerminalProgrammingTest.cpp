/*
 * Tests ProgramTerminal, which programs one networked terminal door over a link, against a served
 * terminal line. The line's faults can delay the first answer, refuse a command or drop one
 * answer. The fixture replaces TerminalRetry's sleep and clock with hooks that record each pause
 * and move a fake time point. This lets the retries and the repeat limit be checked without
 * waiting. Further tests cover a refused daylight step that asks whether to continue,
 * WithTerminal's repeat limit, and NextDaylightChanges.
 */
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

// answerFrom is the attempt the terminal first answers on: 3 answers after two pauses and 0 never
// answers. failing is a command the terminal refuses; dropping is one whose answer is lost once.
sim::TerminalFaults Faults(int answerFrom, std::optional<TerminalCommand> failing = {},
                           std::optional<TerminalCommand> dropping = {}) {
    sim::TerminalFaults faults;
    faults.answerFrom = answerFrom;
    faults.failing = failing;
    faults.dropping = dropping;
    return faults;
}

// The time zone the terminal is expected to hold after GrantCardInDayShift saves zone 2 as 08:00
// to 17:00.
const TerminalTimeZone kDayShift{2, {8, 0, 17, 0, 0x3E}};

// Terminal 2 on a loopback line; the pauses and the repeat clock are counted, not waited.
class TerminalProgrammingTest : public test::CredentialFixture {
protected:
    // Faults default to none. The door is a Vantor card door at unit 2 on this line's port.
    explicit TerminalProgrammingTest(sim::TerminalFaults faults = {}) : line({2}, faults) {
        facility.UseVantor = true;
        facility.VTRSiteCode = 77;
        EXPECT_EQ(door.UpdateFromDB(AddTypedDoor("Dock", kVantor, kCredCard, 500)), kSuccess);
        auto& terminal = dynamic_cast<clsDSVTR&>(door.LockSpec());
        terminal.SetConnectionType(0);
        terminal.SetTCPIPAddress("127.0.0.1");
        terminal.SetPortNumber(line.Port());
        terminal.SetreaderAddress(2);
        // Each pause is recorded and moves the fake clock by its length, so time spent in retries
        // shows up in now.
        retry.sleep = [this](milliseconds pause) {
            pauses.push_back(pause);
            now += pause;
        };
        retry.now = [this] { return now; };
    }

    Status Program() { return ProgramTerminal(link, connection, ui, door, retry); }

    // Marie Curie's card in the day shift (time zone 2) and a PIN the terminal does not take;
    // what the terminal should hold of them.
    TerminalUser GrantCardInDayShift() {
        // OLE day zero: adding 8.0 / 24 gives 08:00, a time of day with no date.
        const OleDate midnight = ToOleDate(1899, 12, 30);
        EXPECT_EQ(scheduleStore.SaveTimeZone(2, "Day Shift", midnight + 8.0 / 24,
                                             midnight + 17.0 / 24, "0111110"),
                  kSuccess);
        const CredentialRecord card =
            SaveCredential(AddPerson("Curie", "Marie"), kCredCard, "12345");
        EXPECT_EQ(Grant(door.ID, card.ID, "01000000"), kSuccess);
        EXPECT_EQ(Grant(door.ID, SaveCredential(AddPerson("Pin", "Only"), kCredPIN, "4321").ID),
                  kSuccess);
        // Only the card is expected on the terminal; the PIN grant must be left out.
        return {card.ID, "0000004D00003039", 0b10, "Curie, Marie"};
    }

    sim::ServedTerminalLine line;
    readers::NetworkTerminalLink link{{"/dev/ttyS{index}", milliseconds(300)}};
    clsDevice door{connection};
    TerminalRetry retry;
    std::vector<milliseconds> pauses;
    std::chrono::steady_clock::time_point now{};
};

TEST_F(TerminalProgrammingTest, TheTerminalHoldsTheDoorsCardsScheduleAndCalendar) {
    const TerminalUser user = GrantCardInDayShift();

    EXPECT_EQ(Program(), kSuccess);

    const auto terminal = line.Units().Terminal(2);
    ASSERT_TRUE(terminal);
    EXPECT_EQ(terminal->clock, readers::TimeRecord(FromOleDate(clock.Now())));
    EXPECT_EQ(terminal->users, std::vector{user});
    EXPECT_NE(std::find(terminal->timeZones.begin(), terminal->timeZones.end(), kDayShift),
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

// Two failed attempts, each followed by a 300 ms pause, the same length the link was given.
TEST_F(TerminalAnsweringOnTheThirdAttempt, IsProgrammedAfterTwoPauses) {
    EXPECT_EQ(Program(), kSuccess);
    EXPECT_EQ(pauses, (std::vector<milliseconds>{milliseconds(300), milliseconds(300)}));
    EXPECT_TRUE(line.Units().Terminal(2)->clock);
}

class TerminalNeverAnswering : public TerminalProgrammingTest {
protected:
    TerminalNeverAnswering() : TerminalProgrammingTest(Faults(0)) {}
};

// The terminal is asked to identify itself three times with a pause after each attempt, and
// nothing is sent to it.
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

// The refused step is repeated until the fake clock passes repeatLimit, and then the user is
// asked. Answering No ends the run before the clock is set, and the interface is still closed.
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

// Answering Yes skips the refused step and the rest of the run completes.
TEST_F(TerminalRefusingDaylightSaving, YesToTheQuestionGoesOn) {
    ui.QueueAnswer(Answer::Yes);
    EXPECT_EQ(Program(), kSuccess);
    EXPECT_TRUE(line.Units().Terminal(2)->clock);
}

// One answer lost on the line: the step is asked again on a fresh line and the terminal ends
// as after a clean run, holding each record once.
struct LostAnswer {
    const char* step;
    TerminalCommand command;
};

class TerminalLosingOneAnswer : public TerminalProgrammingTest,
                                public testing::WithParamInterface<LostAnswer> {
protected:
    TerminalLosingOneAnswer() : TerminalProgrammingTest(Faults(1, {}, GetParam().command)) {}
};

// After the lost answer the step is repeated once after repeatPause. The terminal then holds each
// record exactly once.
TEST_P(TerminalLosingOneAnswer, IsProgrammedWithThatStepRepeated) {
    const TerminalUser user = GrantCardInDayShift();

    EXPECT_EQ(Program(), kSuccess);

    const auto terminal = line.Units().Terminal(2);
    EXPECT_TRUE(terminal->answerDropped);
    EXPECT_TRUE(terminal->daylight);
    EXPECT_EQ(terminal->clock, readers::TimeRecord(FromOleDate(clock.Now())));
    EXPECT_EQ(terminal->users, std::vector{user});
    EXPECT_EQ(std::count(terminal->timeZones.begin(), terminal->timeZones.end(), kDayShift), 1);
    EXPECT_EQ(pauses, std::vector{retry.repeatPause});
    EXPECT_TRUE(ui.shown().empty());
}

// Each case is named after its step, so a failure names the step whose answer was lost.
INSTANTIATE_TEST_SUITE_P(Steps, TerminalLosingOneAnswer,
                         testing::Values(LostAnswer{"Daylight", TerminalCommand::DaylightSaving},
                                         LostAnswer{"User", TerminalCommand::SendUser},
                                         LostAnswer{"TimeZone", TerminalCommand::SendTimeZone},
                                         LostAnswer{"ClearHolidays",
                                                    TerminalCommand::ClearHolidays}),
                         [](const auto& info) { return std::string(info.param.step); });

// A try that takes the whole repeat limit by itself, as an answer lost to a time-out as long as
// the limit does, is still tried once more.
TEST_F(TerminalProgrammingTest, ACallFailingForTheWholeLimitIsTriedOnceMore) {
    const auto& terminal = dynamic_cast<const clsDSVTR&>(door.LockSpec());
    for (const auto& [answeredOnTry, expected] :
         {std::pair{2, kSuccess}, std::pair{0, errNoReplyFromController}}) {
        int tries = 0;
        const Status status =
            WithTerminal(link, connection, terminal, retry, [&](const RepeatedTerminalCall& call) {
                return call("SendSetup", [&] {
                    now += retry.repeatLimit;
                    return ++tries == answeredOnTry;
                });
            });
        EXPECT_EQ(status, expected) << answeredOnTry;
        EXPECT_EQ(tries, 2) << answeredOnTry;
    }
}

// Evaluated on 1 June 2026, the March change of that year has already passed, so the next change
// to daylight time is 8 March 2027, while the change to standard time is still 1 November 2026,
// both at 02:00. When no dates are given, the result equals a default-constructed
// TerminalDaylight.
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

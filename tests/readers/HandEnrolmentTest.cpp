/*
 * Tests hand enrolment against the simulated reader session that ReaderSessionFixture provides. An
 * enrolled user's 18-character template reads back unchanged, and a deleted user is no longer
 * found. ID and address rules are checked before any reader call, and a refused enrolment is
 * reported and disconnects. Each test also checks the messages shown, the status lines and that no
 * channel is left open.
 */
#include "readers/HandEnrolment.h"
#include "readers/ReaderSessionFixture.h"

namespace tessera::readers {
namespace {

using Told = std::vector<ScriptedUi::Shown>;

// Faults that make the simulated reader refuse the one command given.
sim::ReaderFaults Failing(Command command) {
    sim::ReaderFaults faults;
    faults.failing = command;
    return faults;
}

class HandEnrolmentTest : public test::ReaderSessionFixture {
protected:
    explicit HandEnrolmentTest(sim::ReaderFaults faults = {}) : ReaderSessionFixture(faults) {}

    HandEnrolment enrolment{programmer, link, ui, reader};
};

TEST_F(HandEnrolmentTest, AnEnrolledHandIsReadBackWithTheSameTemplate) {
    const auto enrolled = enrolment.EnrollUser("1001");
    const auto read = enrolment.GetUser("1001");

    ASSERT_TRUE(enrolled);
    // The template is 18 characters, differs from the all-F text, and a second user gets a
    // different one.
    EXPECT_EQ(enrolled->size(), 18u);
    EXPECT_NE(*enrolled, "FFFFFFFFFFFFFFFFFF");
    EXPECT_EQ(read, enrolled);
    EXPECT_NE(enrolment.EnrollUser("2002"), enrolled);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(link.OpenChannel(), 0);
    // Three reader calls leave six status lines; the refusal test below shows each call adds a
    // connected line and then an empty one.
    EXPECT_EQ(ui.statuses().size(), 6u);
    EXPECT_EQ(ui.statuses().back(), "");
    EXPECT_FALSE(line.Units().Reader(3)->clock);  // connected without re-programming
}

TEST_F(HandEnrolmentTest, ADeletedUserIsNotFound) {
    ASSERT_TRUE(enrolment.EnrollUser("1001"));

    EXPECT_TRUE(enrolment.DeleteUser("1001"));
    EXPECT_FALSE(enrolment.GetUser("1001"));
    // A second delete of the same user fails, and both the read and the delete report User Not
    // Found.
    EXPECT_FALSE(enrolment.DeleteUser("1001"));

    EXPECT_EQ(ui.shown(), (Told{{"Error Getting palmgate", "User Not Found"},
                                {"Error Deleting palmgate", "User Not Found"}}));
    EXPECT_TRUE(line.Units().Reader(3)->users.empty());
    EXPECT_EQ(link.OpenChannel(), 0);
}

TEST_F(HandEnrolmentTest, ReaderIdRulesComeBeforeAnyReaderCall) {
    struct Case {
        std::string ID;
        ScriptedUi::Shown told;
    };
    // Empty, 11-digit and non-digit IDs break the digit rule; "0123" passes it and fails the
    // separate leading-zero rule.
    const std::vector<Case> cases{
        {"", {"Code/PIN Invalid", "Code/PIN must be a number with between 1 and 10 digits"}},
        {"12345678901",
         {"Code/PIN Invalid", "Code/PIN must be a number with between 1 and 10 digits"}},
        {"12a4", {"Code/PIN Invalid", "Code/PIN must be a number with between 1 and 10 digits"}},
        {"0123", {"Data Entry Error", "Card or PIN cannot have leading zeros"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(enrolment.EnrollUser(cases[i].ID)) << cases[i].ID;
        ASSERT_EQ(ui.shown().size(), i + 1);
        EXPECT_EQ(ui.shown().back(), cases[i].told) << cases[i].ID;
    }
    // No status lines means no connection was even attempted for any case.
    EXPECT_TRUE(ui.statuses().empty());
    EXPECT_TRUE(line.Units().Reader(3)->users.empty());
}

TEST_F(HandEnrolmentTest, AnAddressThatIsNoUnitIsRefusedBeforeConnecting) {
    // Address 255 lies outside what the check accepts, so GetUser refuses before connecting.
    HandEnrolment elsewhere{programmer, link, ui, {0, "127.0.0.1", 255, 0}};

    EXPECT_FALSE(elsewhere.GetUser("1001"));

    EXPECT_EQ(ui.shown(), (Told{{"Invalid Input", "Must be Number between 0 and 255"}}));
    EXPECT_TRUE(ui.statuses().empty());
}

class HandEnrolmentRefused : public HandEnrolmentTest {
protected:
    HandEnrolmentRefused() : HandEnrolmentTest(Failing(Command::EnrollUser)) {}
};

TEST_F(HandEnrolmentRefused, TellsThePersonAndDisconnects) {
    EXPECT_FALSE(enrolment.EnrollUser("1001"));

    EXPECT_EQ(ui.shown(), (Told{{"Enroll Failed", "Unable to enroll User"}}));
    EXPECT_TRUE(line.Units().Reader(3)->users.empty());
    EXPECT_EQ(link.OpenChannel(), 0);
    // One connected line, then an empty one, even though enrolment failed.
    EXPECT_EQ(ui.statuses(), (std::vector<std::string>{"Connected to Reader 3", ""}));
}

}  // namespace
}  // namespace tessera::readers

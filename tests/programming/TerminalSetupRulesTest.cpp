/*
 * Tests the rules a terminal setup edit keeps when it sends values to a reader over a served
 * loopback line or saves them into the door. Entered values go into a fixed-width setup text. The
 * reader address and the address-wide settings are forced from the doors, and a change to the
 * number of user records asks first. Leaving without a successful send asks whether to stay. Each
 * test builds a TerminalSetupEdit over the fixture's door edit, changes one value through Entered,
 * and checks what the served terminal received, what the scripted UI showed and what the door now
 * holds.
 */
#include "programming/TerminalSetupRules.h"

#include "catalog/CredentialTypes.h"
#include "catalog/TerminalSpec.h"
#include "readers/NetworkTerminalLink.h"
#include "sim/ServedReaderLine.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

using std::chrono::milliseconds;

// The question shown before a change to the user record count is sent; kAskedUsers pairs it with
// its title so tests can compare the whole shown list.
const std::string kUsersChanged =
    "Changing the number of users clears the user records from a reader.\nDo you want to "
    "continue?";
const ScriptedUi::Shown kAskedUsers{"Reader Will Require Reprogramming", kUsersChanged};
const ScriptedUi::Shown kUpdated{"Reader Update", "Reader Update Successful"};
const ScriptedUi::Shown kNotUpdated{"Reader Update Failed", "Unable to Update Reader"};

// UnreachableTerminalSetup passes 0 here, and with it the update fails after three identify
// requests to unit 2.
sim::TerminalFaults Answering(int from) {
    sim::TerminalFaults faults;
    faults.answerFrom = from;
    return faults;
}

// Vantor door "Dock" with 500 users, terminal 2 on a loopback line; pauses are not waited.
class TerminalSetupRulesTest : public test::CredentialFixture {
protected:
    // Only unit 2 is served, with the faults given; the door is created with 500 user records and
    // pointed at that line before any test builds a setup edit from it.
    explicit TerminalSetupRulesTest(sim::TerminalFaults faults = {}) : line({2}, faults) {
        EXPECT_EQ(edit.door.UpdateFromDB(AddTypedDoor("Dock", kVantor, kCredCard, 500)), kSuccess);
        Connect(Terminal(edit), 2);
        retry.sleep = [](milliseconds) {};
    }
    // dynamic_cast on a reference throws std::bad_cast if the door's lock spec is not a clsDSVTR,
    // so a wrong door type fails the test at once.
    static clsDSVTR& Terminal(DoorEdit& door) {
        return dynamic_cast<clsDSVTR&>(door.door.LockSpec());
    }
    // Connection type 0 with the loopback address and the served port sends traffic to the
    // simulated line; the reader address picks which served unit answers.
    void Connect(clsDSVTR& terminal, int readerAddress) {
        terminal.SetConnectionType(0);
        terminal.SetTCPIPAddress("127.0.0.1");
        terminal.SetPortNumber(line.Port());
        terminal.SetreaderAddress(readerAddress);
    }
    // Starts from the edit's current values so only the named setting differs;
    // TerminalSettingIndex maps the display name to its slot in the value vector.
    std::vector<std::int64_t> Entered(const TerminalSetupEdit& setup, std::string_view name,
                                      std::int64_t value) {
        auto values = setup.Setup().Values();
        values[TerminalSettingIndex(name)] = value;
        return values;
    }
    // Every update goes through the same link, scripted UI and no-wait retry, so a test only
    // chooses the entered values.
    bool Update(TerminalSetupEdit& setup, const std::vector<std::int64_t>& entered) {
        return setup.UpdateReader(link, ui, entered, retry);
    }

    sim::ServedTerminalLine line;
    readers::NetworkTerminalLink link{{"/dev/ttyS{index}", milliseconds(300)}};
    DoorEdit edit{connection};
    TerminalRetry retry;
};

// One entered change is sent, and the reader's copy must match the edit's text byte for byte.
TEST_F(TerminalSetupRulesTest, UpdateReaderSendsTheEnteredSetupStampedWithTheTime) {
    TerminalSetupEdit setup(connection, edit);
    ASSERT_EQ(setup.Setup().Value(kUserRecordsSetting), 500);

    EXPECT_TRUE(Update(setup, Entered(setup, "Keys Enabled", 1)));

    // The edit's own text equals what was sent, so the time stamp written into the sent text is
    // kept in the edit as well.
    const std::string sent = line.Units().Terminal(2)->setup;
    EXPECT_EQ(sent, setup.Setup().Text());
    // Fixed offsets in the text: position 17 holds the entered Keys Enabled value, and 46 to 52
    // hold the user record count as seven zero-padded digits (500 gives "0000500"). Positions 6 to
    // 16 hold the time stamp.
    EXPECT_EQ(sent[17], '1');
    EXPECT_EQ(sent.substr(46, 7), "0000500");
    EXPECT_EQ(sent.substr(6, 11), "01797071400");  // 2026-12-12 10:30:00
    EXPECT_EQ(ui.shown(), std::vector{kUpdated});
    // A successful send sets the door edit's vantorSetupRead flag; the refusal and failure tests
    // check that it stays false.
    EXPECT_TRUE(edit.vantorSetupRead);
    EXPECT_TRUE(setup.MayClose(ui));  // sent: nothing asked
    // The update ends by closing the TCP interface for terminal 2, which is the last logged
    // message.
    EXPECT_EQ(LogMessages().back(), "VTRTest.TCPInterfaceClose Term2");
}

// The terminal is reached at the door's reader address (2): the setup shows and sends that
// address, whatever is entered for it, and the setting is not the person's to edit.
TEST_F(TerminalSetupRulesTest, TheReaderAddressIsAlwaysTheDoors) {
    const std::size_t address = TerminalSettingIndex("Reader Address");
    TerminalSetupEdit setup(connection, edit);
    EXPECT_EQ(setup.Setup().Value(address), 2);
    EXPECT_FALSE(setup.Editable(address));
    EXPECT_TRUE(setup.Editable(TerminalSettingIndex("Keys Enabled")));

    // Entering 1 still sends 0002 at offsets 55 to 58, and Save with 7 stores 0002 in the door's
    // setup string as well.
    EXPECT_TRUE(Update(setup, Entered(setup, "Reader Address", 1)));
    EXPECT_EQ(line.Units().Terminal(2)->setup.substr(55, 4), "0002");

    EXPECT_TRUE(setup.Save(ui, Entered(setup, "Reader Address", 7)));
    EXPECT_EQ(Terminal(edit).SetupString().substr(55, 4), "0002");
}

// Answering No refuses the send before anything reaches the terminal: its setup stays empty and
// the flag stays false.
TEST_F(TerminalSetupRulesTest, ChangedUserRecordsAskFirstAndNoSendsNothing) {
    TerminalSetupEdit setup(connection, edit);
    ui.QueueAnswer(Answer::No);
    EXPECT_FALSE(Update(setup, Entered(setup, "Number of User Records", 800)));
    EXPECT_EQ(ui.shown(), std::vector{kAskedUsers});
    EXPECT_EQ(line.Units().Terminal(2)->setup, "");
    EXPECT_FALSE(edit.vantorSetupRead);

    // Answering Yes lets 800 through; the question is asked again because the terminal still held
    // 500 after the No.
    ui.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(Update(setup, Entered(setup, "Number of User Records", 800)));
    EXPECT_EQ(line.Units().Terminal(2)->setup.substr(46, 7), "0000800");
    // The terminal now keeps 800: sending again asks nothing.
    EXPECT_TRUE(Update(setup, Entered(setup, "Number of User Records", 800)));
    // The question comes once for No and once for Yes, then one success message for each of the
    // two sends.
    EXPECT_EQ(ui.shown(), (std::vector{kAskedUsers, kAskedUsers, kUpdated, kUpdated}));
    EXPECT_TRUE(ui.AllAnswersUsed());
}

class UnreachableTerminalSetup : public TerminalSetupRulesTest {
protected:
    UnreachableTerminalSetup() : TerminalSetupRulesTest(Answering(0)) {}
};

TEST_F(UnreachableTerminalSetup, CannotBeUpdatedAndLeavingUnsentAsksToStay) {
    TerminalSetupEdit setup(connection, edit);
    // Unchanged values are still sent; with no answer the link gives up after three identify
    // requests, and one failure message is shown.
    EXPECT_FALSE(Update(setup, setup.Setup().Values()));
    EXPECT_EQ(line.Units().Terminal(2)->identifyRequests, 3);
    EXPECT_FALSE(edit.vantorSetupRead);

    // Yes means stay, so MayClose returns false; No lets the form close. The same question is
    // shown both times.
    ui.QueueAnswer(Answer::Yes);
    EXPECT_FALSE(setup.MayClose(ui));
    ui.QueueAnswer(Answer::No);
    EXPECT_TRUE(setup.MayClose(ui));
    const ScriptedUi::Shown stay{
        "Update Required Before Programming",
        "If the setup for this reader is not sent to it using the 'Update Reader' button it will "
        "be impossible to program it.  Do you want to cancel exiting form?"};
    EXPECT_EQ(ui.shown(), (std::vector{kNotUpdated, stay, stay}));
}

TEST_F(TerminalSetupRulesTest, SaveKeepsValidSettingsInTheDoorAndRefusesInvalidOnes) {
    TerminalSetupEdit setup(connection, edit);
    const std::string before = Terminal(edit).SetupString();
    // Time Format 2 is refused as invalid, and the door's setup string is left exactly as it was.
    EXPECT_FALSE(setup.Save(ui, Entered(setup, "Time Format", 2)));
    EXPECT_EQ(Terminal(edit).SetupString(), before);

    // A valid change is copied into the terminal spec, its user capacity, the door's capacity and
    // its property string, followed by a reminder to save the door record.
    EXPECT_TRUE(setup.Save(ui, Entered(setup, "Number of User Records", 1200)));
    EXPECT_EQ(Terminal(edit).SetupString(), setup.Setup().Text());
    EXPECT_EQ(Terminal(edit).UserCapacity(), 1200);
    EXPECT_EQ(edit.door.UserCapacity, 1200);
    EXPECT_EQ(edit.door.PropertyString, Terminal(edit).PropertyString());
    EXPECT_EQ(ui.shown(),
              (std::vector<ScriptedUi::Shown>{
                  {"Unable to Save", "Invalid Settings"},
                  {"Critical Information",
                   "To properly save these settings be sure to also save the door record."}}));
}

// A second door, Gate, at reader address 1 on the same TCP/IP address owns the address-wide
// settings; the door at address 2 must take Language and Date Format from it.
TEST_F(TerminalSetupRulesTest, AddressWideSettingsComeFromTheDoorOfReaderAddressOne) {
    DoorEdit first(connection);
    ASSERT_EQ(first.door.UpdateFromDB(AddTypedDoor("Gate", kVantor, kCredCard, 100)), kSuccess);
    Connect(Terminal(first), 1);
    TerminalSetup gateSetup;
    gateSetup.Set(TerminalSettingIndex("Language"), 7);
    gateSetup.Set(TerminalSettingIndex("Date Format"), 4);
    Terminal(first).SetSetupString(gateSetup.Text());
    // The property string is refreshed from the terminal before saving, so the stored Gate record
    // carries the new setup.
    first.door.PropertyString = Terminal(first).PropertyString();
    ASSERT_EQ(first.door.Save(), kSuccess);

    TerminalSetupEdit setup(connection, edit);
    EXPECT_EQ(setup.SettingDoor(), "Gate");
    EXPECT_EQ(setup.AddressWideNotes(),
              (std::vector<std::string>{
                  "These properties are set by Reader Address 1 only and apply to all Readers "
                  "with the same TCP/IP address.",
                  "For this Door the settings are set by Door Gate"}));
    EXPECT_EQ(setup.Setup().Value(TerminalSettingIndex("Language")), 7);
    // Whatever is entered for them, they stay the first door's.
    EXPECT_TRUE(setup.Save(ui, Entered(setup, "Date Format", 0)));
    EXPECT_EQ(setup.Setup().Value(TerminalSettingIndex("Date Format")), 4);
    EXPECT_EQ(setup.Setup().Value(kUserRecordsSetting), 500);

    for (const std::string_view locked : {"Language", "Date Format", "Time Format"})
        EXPECT_FALSE(setup.Editable(TerminalSettingIndex(locked))) << locked;

    // Gate is reader address 1 itself: it names no setting door, its settings are editable, and
    // only the general note is shown.
    TerminalSetupEdit gate(connection, first);
    EXPECT_EQ(gate.SettingDoor(), "");
    EXPECT_TRUE(gate.Editable(TerminalSettingIndex("Language")));
    EXPECT_EQ(gate.AddressWideNotes().size(), 1u);
}

}  // namespace
}  // namespace tessera

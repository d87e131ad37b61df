/*
 * Drives the terminal setup dialog for a new Vantor door against a simulated terminal line on
 * loopback, checking what Update Reader sends, what Save keeps and which messages appear. The
 * dialog works on the caller's DoorEdit, so a setup that is sent and saved shows up in the door's
 * lock spec and, through the door form, in the Door table. Closing before anything has been sent
 * asks first. The last test opens the dialog from the door form itself, where it runs modally and
 * is driven by a handler registered beforehand.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "GuiFixture.h"
#include "catalog/DeviceTypes.h"
#include "catalog/TerminalSpec.h"
#include "gui/frmDoor.h"
#include "gui/frmTerminalSetup.h"
#include "sim/ServedReaderLine.h"

namespace tessera {
namespace {

using gui::frmTerminalSetup;

// Messages the scripted UI is expected to record, compared in the order the dialogs raise them.
const ScriptedUi::Shown kUpdated{"Reader Update", "Reader Update Successful"};
const ScriptedUi::Shown kSaved{
    "Critical Information", "To properly save these settings be sure to also save the door record."};
const ScriptedUi::Shown kAskedUsers{
    "Reader Will Require Reprogramming",
    "Changing the number of users clears the user records from a reader.\nDo you want to "
    "continue?"};

// Clicks a push button found by its object name.
void Click(QWidget& window, const char* command) {
    QTest::mouseClick(window.findChild<QPushButton*>(command), Qt::LeftButton);
}

// A new Vantor door "Turnstile" for terminal 2 on a loopback line.
class frmTerminalSetupTest : public test::GuiFixture {
protected:
    // line is declared before edit, so it is already constructed when its port is read here;
    // OpenFacility runs afterwards, in the body.
    frmTerminalSetupTest() : edit(NewDoorEdit(connection, kVantor)) {
        OpenFacility();
        edit.door.Name = "Turnstile";
        // The new door's lock spec is a clsDSVTR; the reference cast throws std::bad_cast if it is
        // not.
        auto& terminal = dynamic_cast<clsDSVTR&>(edit.door.LockSpec());
        terminal.SetConnectionType(0);
        terminal.SetTCPIPAddress("127.0.0.1");
        terminal.SetPortNumber(line.Port());
        terminal.SetreaderAddress(2);
    }
    std::string StoredSetup() {
        return dynamic_cast<clsDSVTR&>(edit.door.LockSpec()).SetupString();
    }

    // Serves the terminal at address 2, the address the door is pointed at.
    sim::ServedTerminalLine line{{2}};
    DoorEdit edit;
};

TEST_F(frmTerminalSetupTest, UpdateReaderSendsTheRowsAndSaveKeepsThemInTheDoor) {
    frmTerminalSetup window(connection, ui, edit);
    // Each of these choices changes fixed positions in the setup string that is sent.
    window.findChild<QComboBox*>("cboKeysEnabled")->setCurrentIndex(1);
    window.findChild<QComboBox*>("cboDateFormat")->setCurrentIndex(4);
    window.findChild<QSpinBox*>("txtSystemCode")->setValue(4321);

    Click(window, "cmdUpdateReader");
    Click(window, "cmdSave");
    Click(window, "cmdClose");

    const std::string sent = line.Units().Terminal(2)->setup;
    // Character 17 holds the keys-enabled index, character 53 the date format index, and
    // characters 31 to 40 the system code padded with zeros to ten digits.
    EXPECT_EQ(sent.substr(17, 1), "1");
    EXPECT_EQ(sent.substr(53, 1), "4");
    EXPECT_EQ(sent.substr(31, 10), "0000004321");
    // Save copied exactly the sent string into the door's lock spec.
    EXPECT_EQ(StoredSetup(), sent);
    EXPECT_TRUE(edit.vantorSetupRead);
    EXPECT_EQ(ui.shown(), (std::vector{kUpdated, kSaved}));  // sent: closing asks nothing
    // Closing gives a rejected result even after Save.
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(window.findChild<QLabel*>("lblAddressWide")->text(),
              "These properties are set by Reader Address 1 only and apply to all Readers with "
              "the same TCP/IP address.");
}

TEST_F(frmTerminalSetupTest, ClosingUnsentAsksAndYesKeepsTheWindowOpen) {
    // Taken before the dialog opens, so any change it stores would show in the comparison.
    const std::string before = StoredSetup();
    frmTerminalSetup window(connection, ui, edit);
    window.show();
    // Yes at the close prompt keeps the dialog open; No lets it close.
    ui.QueueAnswer(Answer::Yes);
    Click(window, "cmdClose");
    EXPECT_TRUE(window.isVisible());
    ui.QueueAnswer(Answer::No);
    Click(window, "cmdClose");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].title, "Update Required Before Programming");
    // Nothing reached the terminal, and the door's setup is as before.
    EXPECT_EQ(line.Units().Terminal(2)->setup, "");
    EXPECT_EQ(StoredSetup(), before);
}

TEST_F(frmTerminalSetupTest, TheDoorFormOpensItWithTheConnectionItShowsAndStoresTheSavedSetup) {
    // The door form gets its own new door edit, filled through its fields this time.
    gui::frmDoor door(facility, connection, ui, NewDoorEdit(connection, kVantor));
    door.findChild<QLineEdit*>("txtName")->setText("Turnstile");
    door.findChild<QLineEdit*>("txtIPAddress")->setText("127.0.0.1");
    door.findChild<QSpinBox*>("txtPort")->setValue(line.Port());
    door.findChild<QSpinBox*>("txtReaderAddress")->setValue(2);
    auto* open = door.findChild<QPushButton*>("cmdTerminalSetup");
    ASSERT_TRUE(open->isEnabled());
    bool addressShownLocked = false;
    QString title;
    // Registered before the click, because the setup dialog runs modally and the test can only act
    // on it inside this handler.
    OnNextModal<frmTerminalSetup>([&](frmTerminalSetup& setup) {
        const auto* address = setup.findChild<QSpinBox*>("txtReaderAddress");
        // The reader address is shown but locked to the door's value of 2.
        addressShownLocked = address && !address->isEnabled() && address->value() == 2;
        title = setup.windowTitle();
        // Raising the user count to 300 brings up the reprogramming question, which the queued Yes
        // answers.
        setup.findChild<QSpinBox*>("txtNumberofUserRecords")->setValue(300);
        ui.QueueAnswer(Answer::Yes);
        Click(setup, "cmdUpdateReader");
        Click(setup, "cmdSave");
    });
    QTest::mouseClick(open, Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_TRUE(addressShownLocked);
    EXPECT_EQ(title, "Terminal Setup - Turnstile");
    // The user count chosen in the setup comes back to the door form as its capacity.
    EXPECT_EQ(door.findChild<QSpinBox*>("txtCapacity")->value(), 300);
    ASSERT_TRUE(door.Save());  // the setup was sent: no reminder
    EXPECT_EQ(ui.shown(), (std::vector{kAskedUsers, kUpdated, kSaved}));
    const auto terminal = line.Units().Terminal(2);
    // Characters 46 to 52 of the sent setup hold the user count, padded with zeros to seven
    // digits.
    EXPECT_EQ(terminal->setup.substr(46, 7), "0000300");
    const std::string stored =
        connection.Database()
            .execAndGet("SELECT PropertyString FROM Door WHERE DoorName = 'Turnstile'")
            .getString();
    // The door row's property string holds the 73-character setup, starting at position 25.
    EXPECT_EQ(stored.substr(25, 73), terminal->setup);
    EXPECT_EQ(Count("SELECT UserCapacity FROM Door WHERE DoorName = 'Turnstile'"), 300);
}

}  // namespace
}  // namespace tessera

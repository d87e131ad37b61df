/*
 * Tests the single-door editor and the doors list against a real door database, saving through the
 * same rules the windows use and reading the stored device rows back. The fixture stores doors
 * through the save rules and reopens them by number, so each edit starts from what a save
 * produced, as when a user reopens a door. The checks cover a round trip for each lock family, the
 * unsaved-changes prompt, the lock type list and the fields built for each type, refusals that
 * keep the typed values, deletion with its keypad flags, and hand reader setup text sent to a
 * simulated reader line.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include "GuiFixture.h"
#include "catalog/DeviceTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/TerminalSpec.h"
#include "gui/frmDoor.h"
#include "gui/frmDoors.h"
#include "gui/frmHandReaderSetup.h"
#include "model/DoorSaveRules.h"
#include "readers/SimulatedReaderLine.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

using gui::frmDoor;
using gui::frmDoors;

class frmDoorTest : public test::GuiFixture {
protected:
    frmDoorTest() { OpenFacility(); }

    // Builds a new edit for the lock type, names it, sets vantorSetupRead, gives a clsDSVTR lock
    // spec an address, then saves with the rules and returns the assigned ID; a failed save is
    // reported with the door name.
    std::int32_t StoreDoor(const std::string& name, std::int32_t type) {
        DoorEdit edit = NewDoorEdit(connection, type);
        edit.door.Name = name;
        edit.vantorSetupRead = true;
        if (auto* terminal = dynamic_cast<clsDSVTR*>(&edit.door.LockSpec()))
            terminal->SetTCPIPAddress("10.0.0.5");
        EXPECT_EQ(SaveDoorWithRules(edit, connection, facility, ui), kSuccess) << name;
        return edit.door.ID;
    }
    // Loads the stored door into an edit and moves it into a new window; a failed load is
    // reported, but the window is still built from the edit.
    std::unique_ptr<frmDoor> Open(std::int32_t number) {
        DoorEdit edit(connection);
        EXPECT_EQ(LoadDoorEdit(connection, number, edit), kSuccess);
        return std::make_unique<frmDoor>(facility, connection, ui, std::move(edit));
    }
    DeviceRecord Stored(std::int32_t number) {
        DeviceRecord door;
        EXPECT_EQ(DoorStore(connection).GetDevice(number, door), kSuccess);
        return door;
    }
};

TEST_F(frmDoorTest, EveryLockFamilyKeepsItsSettingsThroughAnEdit) {
    // Each lock type is paired with a field the window is expected to build for it, so the loop
    // also checks that the right form was shown.
    const std::pair<std::int32_t, const char*> families[] = {
        {kQMLock, "txtCapacity"},        {kDV900, "chkDisableLockLeave"},
        {kTarnexLock, "chkResetPointID"}, {kPalmgateQM, "chkUpdateSetup"},
        {kPalmgateII, "txtReaderAddress"}, {kVantor, "txtPort"},
        {kMechanical, "txtKeyWay"}};
    for (const auto& [type, field] : families) {
        SCOPED_TRACE(type);
        const std::int32_t number = StoreDoor("Door" + std::to_string(type), type);
        const DeviceRecord before = Stored(number);
        auto window = Open(number);
        EXPECT_NE(window->findChild<QWidget*>(field), nullptr);
        // Saving with nothing changed must leave the property string, credential support and
        // capacity exactly as they were stored.
        ASSERT_TRUE(window->Save());
        const DeviceRecord after = Stored(number);
        EXPECT_EQ(after.PropertyString, before.PropertyString);
        EXPECT_EQ(after.CredentialSupport, before.CredentialSupport);
        EXPECT_EQ(after.UserCapacity, before.UserCapacity);
    }
}

TEST_F(frmDoorTest, CloseAsksBeforeTypingIsLostAndDiscardKeepsNothing) {
    frmDoor window(facility, connection, ui, NewDoorEdit(connection, kQMLock));
    window.show();
    window.findChild<QLineEdit*>("txtName")->setText("Cellar");
    // No answers the unsaved-changes prompt: the window closes without saving.
    ui.QueueAnswer(Answer::No);
    window.reject();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Unsaved Changes",
                                                    "Save the changes to this door before closing?"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door"), 0);
}

TEST_F(frmDoorTest, LockTypesAreListedByNameWithWhatEachTakesAndHolds) {
    frmDoor window(facility, connection, ui, NewDoorEdit(connection, kQMLock));
    const auto* types = window.findChild<QComboBox*>("cboLockType");
    QStringList names;
    for (int i = 0; i < types->count(); ++i) names << types->itemText(i);
    QStringList sorted = names;
    // QString ordering compares character codes, so the combo's texts must already be sorted with
    // case taken into account.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    const auto* summary = window.findChild<QLabel*>("lblLockTypeSummary");
    EXPECT_EQ(summary->text(), "Takes PIN, iButton, Tarnex, Card, HID Card; 1000 users, 8 time "
                               "zones (7 a right), 16 holidays");
    window.findChild<QComboBox*>("cboLockType")->setCurrentIndex(types->findData(kMechanical));
    EXPECT_EQ(summary->text(), "Not programmed: keys only");
    // The item's tooltip carries the same summary as the label.
    EXPECT_EQ(types->itemData(types->findData(kMechanical), Qt::ToolTipRole).toString(),
              "Not programmed: keys only");
}

TEST_F(frmDoorTest, FieldsFollowTheChosenLockTypeAndReachTheStoredDoor) {
    frmDoor window(facility, connection, ui, NewDoorEdit(connection, kQMLock));
    window.findChild<QLineEdit*>("txtName")->setText("Cellar");
    auto* types = window.findChild<QComboBox*>("cboLockType");
    types->setCurrentIndex(types->findData(kMechanical));
    // The mechanical form has no first-person-in checkbox, so the fields are rebuilt for the
    // chosen type.
    EXPECT_EQ(window.findChild<QCheckBox*>("chkFirstPersonIn"), nullptr);
    window.findChild<QLineEdit*>("txtKeyWay")->setText("SC1");
    window.findChild<QLineEdit*>("txtMK")->setText("MK77");
    ASSERT_TRUE(window.Save());
    // The first door in the empty database gets number 1.
    const DeviceRecord door = Stored(1);
    EXPECT_EQ(door.DevType, kMechanical);
    // The key way is stored padded to 4 characters at offset 0, and the MK value padded to 10
    // characters at offset 44.
    EXPECT_EQ(door.PropertyString.substr(0, 4), "SC1 ");
    EXPECT_EQ(door.PropertyString.substr(44, 10), "MK77      ");

    frmDoor lock(facility, connection, ui, NewDoorEdit(connection, kKP310));
    lock.findChild<QLineEdit*>("txtName")->setText("Side");
    lock.findChild<QSpinBox*>("txtCapacity")->setValue(750);
    lock.findChild<QCheckBox*>("chkCredential1")->setChecked(false);
    ASSERT_TRUE(lock.Save());
    EXPECT_EQ(Stored(2).UserCapacity, 750);
    // Unchecking chkCredential1 clears the lowest bit: 29 & ~1 is 28.
    EXPECT_EQ(Stored(2).CredentialSupport, 29 & ~1);
    // Saving a KP310 door sets the facility's twelve-digit keypad flag.
    EXPECT_TRUE(facility.TwelveDigitKeypadInUse);
}

TEST_F(frmDoorTest, ARefusedSaveKeepsWhatWasTyped) {
    StoreDoor("Lobby", kQMLock);
    frmDoor window(facility, connection, ui, NewDoorEdit(connection, kQMLock));
    // This name differs from the stored Lobby only in case, yet it is refused as the same name.
    window.findChild<QLineEdit*>("txtName")->setText("lobby");
    window.findChild<QLineEdit*>("txtGroup")->setText("Front");
    EXPECT_FALSE(window.Save());
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Data Entry Error", "Door name already used"}));
    EXPECT_EQ(window.findChild<QLineEdit*>("txtName")->text(), "lobby");
    EXPECT_EQ(window.findChild<QLineEdit*>("txtGroup")->text(), "Front");
    // Clears every checkbox whose name contains chkCredential, so no credential type is left
    // selected.
    for (QCheckBox* check : window.findChildren<QCheckBox*>(QRegularExpression("chkCredential")))
        check->setChecked(false);
    window.findChild<QLineEdit*>("txtName")->setText("Annex");
    EXPECT_FALSE(window.Save());
    EXPECT_EQ(ui.shown().back().text, "A minimum of one credential type must be selected.");
    // Neither refused save stored a door.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door"), 1);
}

TEST_F(frmDoorTest, DeletingAsksFirstAndRefreshesTheKeypads) {
    StoreDoor("Bolt", kDV1800);
    // Storing the DV1800 door set the facility's six-digit keypad flag.
    ASSERT_TRUE(facility.SixDigitKeypadInUse);
    frmDoors doors(facility, connection, ui);
    ASSERT_EQ(doors.Rows(), 1);
    doors.SelectRow(0);
    // No leaves both the door and the list unchanged.
    ui.QueueAnswer(Answer::No);
    EXPECT_FALSE(doors.DeleteSelected());
    EXPECT_EQ(doors.Rows(), 1);
    ui.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(doors.DeleteSelected());
    EXPECT_EQ(doors.Rows(), 0);
    // Deleting the only such door clears the flag again.
    EXPECT_FALSE(facility.SixDigitKeypadInUse);
}

TEST_F(frmDoorTest, HandReaderSetupReachesTheReaderAsTheFieldsNameIt) {
    // A simulated line with one reader unit at address 1; the facility's hand reader port is
    // pointed at it before the door is stored.
    test::SimulatedReaderLine line({1});
    facility.HandReaderPort = line.Port();
    const std::int32_t number = StoreDoor("Gate", kPalmgateII);
    auto window = Open(number);
    window->findChild<QComboBox*>("cboConnection")->setCurrentIndex(0);
    window->findChild<QLineEdit*>("txtIPAddress")->setText("127.0.0.1");
    window->findChild<QSpinBox*>("txtReaderAddress")->setValue(1);
    // 256 characters: 12 followed by 254 zeros.
    const QString sent = "12" + QString(254, '0');
    QString read;
    // The setup dialog opens modally from cmdReaderSetup; this handler records what it showed,
    // replaces that text and sends it.
    OnNextModal<gui::frmHandReaderSetup>([&](gui::frmHandReaderSetup& setup) {
        auto* text = setup.findChild<QTextEdit*>("txtSetup");
        read = text->toPlainText();
        text->setPlainText(sent);
        QTest::mouseClick(setup.findChild<QPushButton*>("cmdSend"), Qt::LeftButton);
    });
    QTest::mouseClick(window->findChild<QPushButton*>("cmdReaderSetup"), Qt::LeftButton);
    ASSERT_TRUE(window->Save());

    // The dialog opened showing 256 zeros.
    EXPECT_EQ(read, QString(256, '0'));
    // The leading 12 reached reader 1 as the byte 0x12, so the text is read two hex digits to a
    // byte.
    EXPECT_EQ(line.Units().Reader(1)->setup[0], 0x12);
    DoorEdit stored(connection);
    ASSERT_EQ(LoadDoorEdit(connection, number, stored), kSuccess);
    // The saved door keeps the sent text as its setup string.
    EXPECT_EQ(dynamic_cast<clsDSZEL&>(stored.door.LockSpec()).SetupString(), sent.toStdString());
    // No message was shown along the way.
    EXPECT_TRUE(ui.shown().empty());
}

}  // namespace
}  // namespace tessera

/*
 * Exercises the hand-credential window for a saved fixture person. The window is either opened
 * directly over a clsCredential or reached through AddCredential after the ZEL Hand type is
 * picked. AddHand chains two modal handlers: the chooser's handler picks the type and arms the one
 * for the hand window before accepting. Reader doors are plain records from AddReaderDoor, or,
 * through AddSimulatedReader, a Palmgate II whose property string points at a SimulatedReaderLine
 * answering at unit 3. HandsHeld counts the person's stored hand credentials matching an SQL
 * condition, which is how each test checks what was saved.
 */
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "GuiFixture.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "catalog/FunctionTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/HexBytes.h"
#include "gui/frmAddCredential.h"
#include "gui/frmChooseFromList.h"
#include "gui/frmHandCredential.h"
#include "model/OfflineEnrolList.h"
#include "model/Person.h"
#include "platform/Files.h"
#include "readers/SimulatedReaderLine.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

using gui::frmChooseFromList;
using gui::frmHandCredential;

class frmHandCredentialTest : public test::GuiFixture {
protected:
    frmHandCredentialTest() {
        OpenFacility();
        // UsePalmgate is set before any window opens. The person is saved first so it has an ID
        // for HandsHeld and AddCredential.
        facility.UsePalmgate = true;
        person.LastName = "Doe";
        person.FirstName = "Jane";
        EXPECT_EQ(person.Save(), kSuccess);
    }

    void AddReaderDoor(std::int32_t type, const std::string& name = "Lobby") {
        DeviceRecord door;
        door.Name = name;
        door.DevType = type;
        // Only DevType and CredentialSupport are set. These doors have no connection settings, so
        // they serve the tests that never talk to a reader.
        door.CredentialSupport = kCredHand;
        EXPECT_EQ(DoorStore(connection).SaveDevice(door), kSuccess);
    }
    // A Palmgate II door whose reader answers at unit 3 of the line, on the port the settings
    // name.
    void AddSimulatedReader(const test::SimulatedReaderLine& line) {
        // The port goes into the facility settings, while the address and unit go into the door's
        // property string. Both must match the line for commands to reach unit 3.
        facility.HandReaderPort = line.Port();
        clsDSZEL reader;
        reader.SetConnectionType(0);
        reader.SetTCPIPAddress("127.0.0.1");
        reader.SetreaderAddress(3);
        DeviceRecord door;
        door.Name = "Gate";
        door.DevType = kPalmgateII;
        door.CredentialSupport = kCredHand;
        door.PropertyString = reader.PropertyString();
        EXPECT_EQ(DoorStore(connection).SaveDevice(door), kSuccess);
    }
    // Chooses the hand type, then runs details on the hand credential window.
    bool AddHand(std::function<void(frmHandCredential&)> details) {
        // The hand window's handler is armed from inside the chooser's handler, so it applies to
        // the modal that follows the chooser and not to the chooser itself.
        OnNextModal<frmChooseFromList>([details](frmChooseFromList& chooser) {
            auto* types = chooser.findChild<QListWidget*>("lstType");
            // If "ZEL Hand" is missing, value(0) yields a null item and no type is chosen.
            types->setCurrentItem(types->findItems("ZEL Hand", Qt::MatchExactly).value(0));
            OnNextModal<frmHandCredential>(details);
            chooser.accept();
        });
        return gui::AddCredential(connection, ui, person, nullptr);
    }
    static void Click(frmHandCredential& window, const char* command) {
        QTest::mouseClick(window.findChild<QPushButton*>(command), Qt::LeftButton);
    }
    static void PressOk(frmHandCredential& window) {
        QTest::mouseClick(window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    }
    std::int64_t HandsHeld(const std::string& where) {
        // The where text is pasted into the SQL as it stands, so callers pass complete conditions,
        // quotes included.
        return Count("SELECT COUNT(*) FROM Credential WHERE CredType = 32 AND CredOwnersUID = " +
                     std::to_string(person.ID) + " AND " + where);
    }

    // Built on the fixture's connection, which the base class has already set up before this
    // member is initialised.
    clsPerson person{connection};
};

TEST_F(frmHandCredentialTest, EnrollSpecialThenOkSavesTheCredential) {
    AddReaderDoor(kPalmgateII);
    bool keptAfterRefusal = false;
    QString state;
    EXPECT_TRUE(AddHand([&](frmHandCredential& window) {
        window.findChild<QLineEdit*>("txtReaderId")->setText("4821");
        // This first OK comes with an ID but no template, so it is refused.
        PressOk(window);
        keptAfterRefusal =
            window.isVisible() && window.findChild<QLineEdit*>("txtReaderId")->text() == "4821";
        // Special Enroll supplies a template without a reader, which lets the second OK through.
        Click(window, "cmdEnrollSpecial");
        state = window.findChild<QLabel*>("lblTemplateState")->text();
        window.findChild<QSpinBox*>("spnThreshold")->setValue(120);
        window.findChild<QComboBox*>("cboMenuLevel")->setCurrentIndex(4);
        auto* functions = window.findChild<QListWidget*>("lstFunction");
        functions->setCurrentItem(functions->findItems("Pass Through", Qt::MatchExactly).value(0));
        PressOk(window);
    }));
    EXPECT_TRUE(keptAfterRefusal);
    EXPECT_EQ(ui.shown(),
              (std::vector<ScriptedUi::Shown>{{"Invalid Input", "Enroll user before saving"}}));
    EXPECT_EQ(state, "Special Enroll");
    // CredOther holds the threshold and the menu index joined by a semicolon, 120 and 4 here.
    // CredPlusPin holds the reader ID typed, 4821.
    EXPECT_EQ(HandsHeld("CredValue = 'FFFFFFFFFFFFFFFFFF' AND CredPlusPin = '4821' AND "
                        "CredOther = '120;4' AND CredName = ' ' AND CredFunction = " +
                        std::to_string(kFnPassThru)),
              1);
}

TEST_F(frmHandCredentialTest, ReaderCommandsNeedAPalmgateIIReader) {
    const std::vector<const char*> readerCommands{"cmdGetPalmgate", "cmdEnrollUser",
                                                  "cmdUpdateTemplate", "cmdDeletePalmgate",
                                                  "cmdChangeReader"};
    clsCredential credential;
    credential.cType = kCredHand;
    {
        frmHandCredential window(connection, ui, person, credential);
        for (const char* command : readerCommands) {
            auto* button = window.findChild<QPushButton*>(command);
            EXPECT_FALSE(button->isEnabled()) << command;
            EXPECT_EQ(button->toolTip(), "No Palmgate II reader is defined") << command;
        }
        EXPECT_EQ(window.findChild<QLabel*>("lblReader")->text(),
                  "No Palmgate II reader is defined");
    }
    AddReaderDoor(kPalmgateII);
    frmHandCredential window(connection, ui, person, credential);
    for (const char* command : readerCommands)
        EXPECT_TRUE(window.findChild<QPushButton*>(command)->isEnabled()) << command;
    // Read Card stays disabled while no desk card reader is set. A Palmgate II door gives no
    // offline-enroll button at all, unlike the Palmgate QM case further down.
    EXPECT_FALSE(window.findChild<QPushButton*>("cmdReadCard")->isEnabled());
    EXPECT_EQ(window.findChild<QLabel*>("lblReader")->text(), "Lobby");
    EXPECT_EQ(window.findChild<QPushButton*>("cmdOfflineEnroll"), nullptr);
}

TEST_F(frmHandCredentialTest, ReadCardPutsTheDeskCardsNumberInTheId) {
    facility.DeskCardReader = "simulated";
    clsCredential credential;
    credential.cType = kCredHand;
    frmHandCredential window(connection, ui, person, credential);
    auto* read = window.findChild<QPushButton*>("cmdReadCard");
    ASSERT_TRUE(read->isEnabled());
    read->click();
    // With the simulated desk reader the click fills in 4567 and shows no message.
    EXPECT_EQ(window.findChild<QLineEdit*>("txtReaderId")->text(), "4567");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(frmHandCredentialTest, EnrollAtTheReaderThenOkSavesTheMeasuredTemplate) {
    // The simulated line answers at unit 3 only, matching the address AddSimulatedReader stores.
    test::SimulatedReaderLine line({3});
    AddSimulatedReader(line);
    QString state;
    EXPECT_TRUE(AddHand([&](frmHandCredential& window) {
        window.findChild<QLineEdit*>("txtReaderId")->setText("4821");
        Click(window, "cmdEnrollUser");
        state = window.findChild<QLabel*>("lblTemplateState")->text();
        PressOk(window);
    }));
    const auto reader = line.Units().Reader(3);
    ASSERT_EQ(reader->users.count("4821"), 1u);
    const auto& measured = reader->users.at("4821").handTemplate;
    // The expected CredValue is the hex text of the template the simulated reader measured for
    // user 4821.
    const std::string handTemplate = BytesToHex({measured.begin(), measured.end()});
    EXPECT_EQ(state, "Enrolled");
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(HandsHeld("CredValue = '" + handTemplate + "' AND CredPlusPin = '4821'"), 1);
}

TEST_F(frmHandCredentialTest, ReaderCommandsReadAndDeleteTheUserAtTheReader) {
    test::SimulatedReaderLine line({3});
    AddSimulatedReader(line);
    clsCredential credential;
    credential.cType = kCredHand;
    credential.PlusPin = "4821";
    frmHandCredential window(connection, ui, person, credential);
    auto* handTemplate = window.findChild<QLineEdit*>("txtTemplate");
    auto* state = window.findChild<QLabel*>("lblTemplateState");

    // Get before any enrolment finds no user at the reader, which produces the first expected
    // message.
    Click(window, "cmdGetPalmgate");
    EXPECT_EQ(state->text(), "Not Enrolled");
    Click(window, "cmdEnrollUser");
    const QString enrolled = handTemplate->text();
    // Overwriting the field and then asking Update Template must restore the reader's copy. This
    // shows the command reads the template back from the reader.
    handTemplate->setText("FFFFFFFFFFFFFFFFFF");
    Click(window, "cmdUpdateTemplate");
    EXPECT_EQ(handTemplate->text(), enrolled);
    Click(window, "cmdDeletePalmgate");
    EXPECT_EQ(state->text(), "Not Enrolled");
    // With one Palmgate II reader, Change Reader has nothing to switch to and only shows the
    // second message.
    Click(window, "cmdChangeReader");

    EXPECT_EQ(enrolled.size(), 18);
    // Delete removed the user from the simulated reader, not just from the window.
    EXPECT_TRUE(line.Units().Reader(3)->users.empty());
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                              {"Error Getting palmgate", "User Not Found"},
                              {"Can't Change Reader", "Only one ZEL Palmgate found"}}));
}

TEST_F(frmHandCredentialTest, ChangeReaderOffersThePalmgateIIReaders) {
    AddReaderDoor(kPalmgateII, "Lobby");
    AddReaderDoor(kPalmgateII, "Yard");
    clsCredential credential;
    credential.cType = kCredHand;
    frmHandCredential window(connection, ui, person, credential);
    QStringList offered;
    // Captures the offered reader names in list order, then picks row 1, which should become the
    // window's reader.
    OnNextModal<frmChooseFromList>([&offered](frmChooseFromList& chooser) {
        auto* readers = chooser.findChild<QListWidget*>("lstReaders");
        for (int row = 0; row < readers->count(); ++row) offered << readers->item(row)->text();
        readers->setCurrentRow(1);
        chooser.accept();
    });
    Click(window, "cmdChangeReader");
    EXPECT_EQ(offered, (QStringList{"Lobby", "Yard"}));
    EXPECT_EQ(window.findChild<QLabel*>("lblReader")->text(), "Yard");
}

TEST_F(frmHandCredentialTest, UserOnTheOfflineListIsSavedWithoutTemplate) {
    // A Palmgate QM door offers the offline-enroll button. Its list file sits in the export path,
    // so that folder is made first.
    AddReaderDoor(kPalmgateQM);
    facility.ExportSetting = 0;
    EnsureFolder(facility.ExportPath());
    EXPECT_TRUE(AddHand([](frmHandCredential& window) {
        window.findChild<QLineEdit*>("txtReaderId")->setText("4821");
        Click(window, "cmdOfflineEnroll");
        PressOk(window);
    }));
    EXPECT_EQ(ReadWholeFile(OfflineEnrolListFile(facility)),
              "4821#Doe;Jane##000000000000000000;0;0\r\n");
    // IFNULL lets an empty or null CredValue count as saved without a template.
    EXPECT_EQ(HandsHeld("IFNULL(CredValue, '') = '' AND CredPlusPin = '4821'"), 1);
}

}  // namespace
}  // namespace tessera

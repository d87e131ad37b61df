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
#include "gui/frmAddCredential.h"
#include "gui/frmChooseFromList.h"
#include "gui/frmHandCredential.h"
#include "model/OfflineEnrolList.h"
#include "model/Person.h"
#include "platform/Files.h"

namespace tessera {
namespace {

using gui::frmChooseFromList;
using gui::frmHandCredential;

class frmHandCredentialTest : public test::GuiFixture {
protected:
    frmHandCredentialTest() {
        OpenFacility();
        facility.UsePalmgate = true;
        person.SetDBConnection(connection);
        person.Lastname = "Doe";
        person.Firstname = "Jane";
        EXPECT_EQ(person.Save(), kSuccess);
    }

    void AddReaderDoor(std::int32_t type) {
        DeviceRecord door;
        door.Name = "Lobby";
        door.DevType = type;
        door.CredentialSupport = kCredHand;
        EXPECT_EQ(connection.SaveDevice(door), kSuccess);
    }
    // Chooses the hand type, then runs details on the hand credential window.
    bool AddHand(std::function<void(frmHandCredential&)> details) {
        OnNextModal<frmChooseFromList>([details](frmChooseFromList& chooser) {
            auto* types = chooser.findChild<QListWidget*>("lstType");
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
        return Count("SELECT COUNT(*) FROM Credential WHERE CredType = 32 AND CredOwnersUID = " +
                     std::to_string(person.ID) + " AND " + where);
    }

    clsPerson person;
};

TEST_F(frmHandCredentialTest, EnrollSpecialThenOkSavesTheCredential) {
    AddReaderDoor(kPalmgateII);
    bool keptAfterRefusal = false;
    QString state;
    EXPECT_TRUE(AddHand([&](frmHandCredential& window) {
        window.findChild<QLineEdit*>("txtReaderId")->setText("4821");
        PressOk(window);
        keptAfterRefusal =
            window.isVisible() && window.findChild<QLineEdit*>("txtReaderId")->text() == "4821";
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
    EXPECT_EQ(HandsHeld("CredValue = 'FFFFFFFFFFFFFFFFFF' AND CredPlusPin = '4821' AND "
                        "CredOther = '120;4' AND CredName = ' ' AND CredFunction = " +
                        std::to_string(kFnPassThru)),
              1);
}

TEST_F(frmHandCredentialTest, ReaderCommandsAreDisabledWithoutTheirLinks) {
    AddReaderDoor(kPalmgateII);
    clsCredential credential;
    credential.cType = kCredHand;
    frmHandCredential window(connection, ui, person, credential);
    for (const char* command : {"cmdGetPalmgate", "cmdEnrollUser", "cmdUpdateTemplate",
                                "cmdDeletePalmgate", "cmdChangeReader", "cmdReadCard"}) {
        EXPECT_FALSE(window.findChild<QPushButton*>(command)->isEnabled()) << command;
    }
    EXPECT_EQ(window.findChild<QPushButton*>("cmdOfflineEnroll"), nullptr);
}

TEST_F(frmHandCredentialTest, UserOnTheOfflineListIsSavedWithoutTemplate) {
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
    EXPECT_EQ(HandsHeld("IFNULL(CredValue, '') = '' AND CredPlusPin = '4821'"), 1);
}

}  // namespace
}  // namespace tessera

/*
 * Tests reading a card at the desk. WaitForDeskCard, driven by a fake clock, takes what is typed
 * into DeskCardReadDialog up to Enter and tells "Cancelled" or "Time out" when the wait ends
 * without a card. In the credential dialog the Read button works only with a wedge or simulated
 * reader and splits the read into value, facility code and hot stamp in the chosen format; without
 * a format it asks for one. Windows that read cards report a reader configuration that can't be
 * read as they open.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "GuiFixture.h"
#include "catalog/CardData.h"
#include "catalog/CredentialTypes.h"
#include "desk/DeskCardRead.h"
#include "gui/DeskCardReadDialog.h"
#include "gui/frmCredentialValue.h"
#include "gui/frmPeople.h"
#include "gui/frmStockList.h"
#include "model/Person.h"

namespace tessera {
namespace {

using gui::DeskCardReadDialog;

// A clock that moves only when the wait pauses, doing what the person does at the first pause.
struct PersonAtTheDesk {
    std::chrono::steady_clock::time_point now{};
    int pauses = 0;
    std::function<void()> act = [] {};
    WaitClock Clock() {
        return {[this] { return now; },
                [this](DeskMilliseconds pause) {
                    // Time moves only by the pause asked for, so the wait's countdown is fixed and
                    // no real seconds pass.
                    now += pause;
                    // The person acts during the first pause, while the wait is running, and only
                    // then.
                    if (++pauses == 1) act();
                }};
    }
};

class DeskCardReadTest : public test::GuiFixture {};

TEST_F(DeskCardReadTest, TheWindowTakesTheKeystrokesUpToEnter) {
    DeskCardReadDialog dialog;
    dialog.show();
    PersonAtTheDesk person;
    person.act = [&dialog] {
        QTest::keyClicks(&dialog, "123:4567");
        QTest::keyClick(&dialog, Qt::Key_Return);
        // The "9" typed after Enter must not join the card text.
        QTest::keyClicks(&dialog, "9");
    };
    EXPECT_TRUE(WaitForDeskCard(ui, dialog.Waiting(), person.Clock()));
    EXPECT_EQ(dialog.Typed(), "123:4567");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblSecondsLeft")->text(), "8 seconds left");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(DeskCardReadTest, CancelEscOrNothingTypedEndTheWait) {
    struct Case {
        std::function<void(DeskCardReadDialog&)> act;
        std::string message;
    };
    const Case cases[] = {
        {[](DeskCardReadDialog& d) { d.findChild<QPushButton*>("cmdCancel")->click(); },
         "Cancelled"},
        {[](DeskCardReadDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, "Cancelled"},
        {[](DeskCardReadDialog& d) { QTest::keyClicks(&d, "123"); }, "Time out"},
    };
    for (const Case& c : cases) {
        DeskCardReadDialog dialog;
        dialog.show();
        PersonAtTheDesk person;
        person.act = [&] { c.act(dialog); };
        // A fresh ScriptedUi per case, so each case's message list holds only that case's message.
        ScriptedUi told;
        EXPECT_FALSE(WaitForDeskCard(told, dialog.Waiting(), person.Clock()));
        EXPECT_EQ(told.shown(), (std::vector<ScriptedUi::Shown>{{DeskReadTitle(), c.message}}));
    }
}

TEST_F(DeskCardReadTest, ReadInTheCardDialogTakesTheWedgeLineAsTheChosenFormat) {
    OpenFacility();
    clsPerson person(connection);
    clsCredential credential;
    credential.cType = kCredCard;
    // The Read button is enabled with the wedge reader and disabled with none.
    for (const char* reader : {"none", "wedge"}) {
        facility.DeskCardReader = reader;
        gui::frmCredentialValue dialog(connection, ui, person, credential);
        EXPECT_EQ(dialog.findChild<QPushButton*>("cmdRead")->isEnabled(),
                  std::string(reader) == "wedge");
    }
    gui::frmCredentialValue dialog(connection, ui, person, credential);
    auto* formats = dialog.findChild<QComboBox*>("cboFormat");
    formats->setCurrentIndex(formats->findText("26-bit"));
    // The reader types while the window waits.
    QTimer::singleShot(0, [] {
        QWidget* wait = QApplication::activeModalWidget();
        ASSERT_TRUE(qobject_cast<DeskCardReadDialog*>(wait));
        QTest::keyClicks(wait, "123:4567");
        QTest::keyClick(wait, Qt::Key_Enter);
    });
    dialog.findChild<QPushButton*>("cmdRead")->click();
    // A separate ScriptedUi computes the expected value, leaving the fixture's ui with nothing
    // shown.
    ScriptedUi typing;
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtValue")->text().toStdString(),
              MakeCardData(typing, "4567", "26", "123"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtFacilityCode")->text(), "123");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtHotStamp")->text(), "4567");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(DeskCardReadTest, ReadInTheCardDialogTakesTheSimulatedReadersCard) {
    OpenFacility();
    // The simulated reader gives the same card, hot stamp 4567 and facility code 123, with nothing
    // typed.
    facility.DeskCardReader = "simulated";
    clsPerson person(connection);
    clsCredential credential;
    credential.cType = kCredCard;
    gui::frmCredentialValue dialog(connection, ui, person, credential);
    auto* formats = dialog.findChild<QComboBox*>("cboFormat");
    formats->setCurrentIndex(formats->findText("26-bit"));
    auto* read = dialog.findChild<QPushButton*>("cmdRead");
    ASSERT_TRUE(read->isEnabled());
    read->click();
    ScriptedUi typing;
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtValue")->text().toStdString(),
              MakeCardData(typing, "4567", "26", "123"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtHotStamp")->text(), "4567");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(DeskCardReadTest, ReadWithoutAFormatAsksForOne) {
    OpenFacility();
    facility.DeskCardReader = "wedge";
    clsPerson person(connection);
    clsCredential credential;
    credential.cType = kCredCard;
    gui::frmCredentialValue dialog(connection, ui, person, credential);
    dialog.findChild<QPushButton*>("cmdRead")->click();
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                              {"Prox Card Format Required", "Please Select Card Format"}}));
}

TEST_F(DeskCardReadTest, TheWindowsThatReadCardsStartTheReaderWhenTheyOpen) {
    OpenFacility();
    facility.DeskCardReader = "simulated";
    // Without Default.hwg, starting the reader fails and the window tells so.
    std::filesystem::remove(root.path() / "Default.hwg");
    const std::string told =
        "Cannot read the reader configuration " + (root.path() / "Default.hwg").string();
    gui::frmPeople people(facility, connection, ui, nullptr);
    gui::frmStockList cards(connection, ui, kCredCard);
    gui::frmStockList keys(connection, ui, kCredIButton);
    // Three windows open, and the failure is told exactly twice.
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{told, told}));
}

}  // namespace
}  // namespace tessera

/*
 * Drives the login dialog through its fields and its Confirm step: focus moving on Return,
 * trimming of the typed name, refusal of a wrong password, the forced change of the default
 * password, and the request for the start-up window. The fixture installs a facility on a fixed
 * clock and reads its settings through a scripted UI. Each dialog gets a password-change callback
 * that records the names passed to it and returns whatever changeSucceeds holds at that moment, so
 * one test can make the change fail and then succeed on the same dialog.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "TestRoot.h"
#include "app/Installation.h"
#include "base/Settings.h"
#include "gui/frmLogin.h"
#include "store/AccountStore.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera::gui {
namespace {

class frmLoginTest : public ::testing::Test {
protected:
    // Installation and the settings read happen before any test builds a dialog on this facility.
    // A failed read is reported but does not stop the test.
    frmLoginTest() {
        Install(facility);
        EXPECT_TRUE(ReadSettings(facility, ui));
    }

    // Finds the line edit by object name. If the dialog has no such child the result is null, and
    // callers dereference it directly.
    QLineEdit* Field(frmLogin& login, const char* name) {
        return login.findChild<QLineEdit*>(name);
    }
    // The text is set directly rather than typed, so no key handling such as Return runs.
    void Type(frmLogin& login, const std::string& name, const std::string& password) {
        Field(login, "txtName")->setText(QString::fromStdString(name));
        Field(login, "txtPassword")->setText(QString::fromStdString(password));
    }

    test::TestRoot root;
    FixedClock clock{46000.0};
    clsFacility facility{root.Paths(), clock};
    ScriptedUi ui;
    std::vector<std::string> changes;  // names whose default password was to be changed
    bool changeSucceeds = true;
    // The callback captures this, so it reads changeSucceeds as it stands at each call, not as it
    // stood when the dialog was built.
    frmLogin::PasswordChange change = [this](const std::string& name) {
        changes.push_back(name);
        return changeSucceeds;
    };
};

TEST_F(frmLoginTest, EnterInTheNameMovesToThePasswordAndBlanksAreTrimmed) {
    frmLogin login(facility, ui, change);
    login.show();
    // hasFocus only reports true for a widget in the active window, so the dialog is made active
    // before focus is checked.
    QApplication::setActiveWindow(&login);
    Field(login, "txtName")->setFocus();
    // The name has blanks on both sides. After Return the field must read exactly "manager", and
    // the dialog stays open rather than confirming.
    QTest::keyClicks(Field(login, "txtName"), "  manager ");
    QTest::keyClick(Field(login, "txtName"), Qt::Key_Return);
    EXPECT_TRUE(Field(login, "txtPassword")->hasFocus());
    EXPECT_EQ(Field(login, "txtName")->text(), "manager");
    EXPECT_TRUE(login.isVisible());
}

TEST_F(frmLoginTest, AWrongPasswordEmptiesBothFieldsAndTheWindowStays) {
    frmLogin login(facility, ui, change);
    login.show();
    Type(login, "manager", "wrong");
    // A result of 0 means the dialog was neither accepted nor rejected and still waits for input.
    login.Confirm();
    EXPECT_EQ(ui.shown().back().title, "Login Error");
    EXPECT_TRUE(Field(login, "txtName")->text().isEmpty());
    EXPECT_TRUE(Field(login, "txtPassword")->text().isEmpty());
    EXPECT_EQ(login.result(), 0);
}

TEST_F(frmLoginTest, TheDefaultPasswordMustBeChangedBeforeSigningIn) {
    // A first run: the refused attempt makes the master facility file, the next one signs in.
    std::filesystem::remove(root.Paths().MasterFacilityFile());
    frmLogin login(facility, ui, change);
    login.show();
    // First attempt with the change refused: the callback is called once with the name, and the
    // dialog does not accept.
    changeSucceeds = false;
    Type(login, "manager", facility.DefaultOperatorPassword);
    login.Confirm();
    EXPECT_EQ(changes, std::vector<std::string>{"manager"});
    EXPECT_EQ(login.result(), 0);

    changeSucceeds = true;
    // The second Confirm signs in without retyping. Since no modifier keys are held, no start-up
    // window is asked for.
    login.Confirm();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_TRUE(login.Result().signedIn.IsManager());
    EXPECT_TRUE(login.Result().firstRun);
    EXPECT_FALSE(login.StartUpWindowAsked());
}

TEST_F(frmLoginTest, ShiftAndCtrlHeldAtConfirmationAskForTheStartUpWindow) {
    // Giving the account a non-default password beforehand means Confirm asks for no password
    // change.
    AccountStore(facility.Paths().AccountStore()).SetPassword("manager", "Site2026");
    frmLogin login(facility, ui, change);
    login.show();
    Type(login, "manager", "Site2026");
    // Shift and then Control are pressed on the dialog and held across Confirm. Each event's
    // modifier argument carries the keys already down, so the second press reports both. They are
    // released afterwards in the reverse order.
    QTest::keyPress(&login, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyPress(&login, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    login.Confirm();
    QTest::keyRelease(&login, Qt::Key_Control, Qt::ShiftModifier);
    QTest::keyRelease(&login, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_TRUE(login.StartUpWindowAsked());
}

}  // namespace
}  // namespace tessera::gui

/*
 * Drives the operator entry dialog through Qt's test helpers, against a real account store file
 * and a scripted UI that records the messages shown. Helpers find line edits by object name,
 * replace their text with simulated keystrokes and click the Ok button, so each check passes
 * through the same handlers a user would trigger. The tests cover the three entry modes, the 1 to
 * 128 character password rule, the forced change run from the sign-in dialog, the dialog staying
 * open until the store accepts the entry, and the window's sizes. A refusal is recognised by the
 * last message the scripted UI recorded.
 */
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTest>

#include "GuiFixture.h"
#include "gui/frmAddOperator.h"
#include "gui/frmLogin.h"

namespace tessera {
namespace {

using gui::frmAddOperator;

class frmAddOperatorTest : public test::GuiFixture {
protected:
    // The store lives in a file under the fixture's root path, and each test gets a new fixture
    // and so a new store object.
    AccountStore store{root.path() / "system.mdw"};
};

// Qt returns null when no child has this object name, and the helpers below use the result
// unchecked, so every name passed must match a field the window has.
QLineEdit* Field(QWidget& window, const char* name) { return window.findChild<QLineEdit*>(name); }

// Clears first so the keystrokes replace any text the window filled in, then types each character
// as a key event so the field's own input handling applies.
void Type(QWidget& window, const char* name, const QString& text) {
    Field(window, name)->clear();
    QTest::keyClicks(Field(window, name), text);
}

void ClickOk(QWidget& window) {
    // Clicks Ok in the button box named buttons with a real mouse click, so the dialog's accept
    // handling decides whether it closes.
    auto* buttons = window.findChild<QDialogButtonBox*>("buttons");
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

TEST_F(frmAddOperatorTest, EachModeHasItsTitleInstructionsAndNameField) {
    struct Case {
        OperatorEntryMode mode;
        const char* title;
        const char* instructionsStart;
        bool nameShown;
    };
    // One row per mode: the two add modes ask for a name and share an instruction opening, while
    // ChangePassword hides the name field and makes it read-only.
    const Case cases[] = {
        {OperatorEntryMode::AddManager, "Add Manager", "Enter an Operator name between 4", true},
        {OperatorEntryMode::AddOperator, "Add Programmer", "Enter an Operator name between 4",
         true},
        {OperatorEntryMode::ChangePassword, "Change Password",
         "Enter the new password in both the 'New Password' and 'Verify Password' boxes", false},
    };
    for (const auto& c : cases) {
        // A new window is built and shown on each pass; isVisible on the name field can only be
        // true once the window itself is shown.
        frmAddOperator window(store, ui, c.mode, "583920", "manager");
        window.show();
        EXPECT_EQ(window.windowTitle(), c.title);
        EXPECT_TRUE(
            window.findChild<QLabel*>("lblInstructions")->text().startsWith(c.instructionsStart));
        // All three modes state the same password length rule.
        EXPECT_TRUE(window.findChild<QLabel*>("lblInstructions")
                        ->text()
                        .contains("password of 1 to 128 characters"))
            << c.title;
        EXPECT_EQ(Field(window, "txtName")->isVisible(), c.nameShown) << c.title;
        EXPECT_EQ(Field(window, "txtName")->isReadOnly(), !c.nameShown) << c.title;
        EXPECT_EQ(Field(window, "txtPassword")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Field(window, "txtRetype")->echoMode(), QLineEdit::Password);
    }
}

// Nothing typed is cut: what is over the limit stays in the field and is refused with the rule.
TEST_F(frmAddOperatorTest, AnOperatorIsAddedWithThePasswordAsTypedUpTo128Characters) {
    frmAddOperator window(store, ui, OperatorEntryMode::AddOperator, "583920");
    window.show();
    // 129 characters, one over the 128 limit.
    const QString tooLong(129, 'p');
    Type(window, "txtName", "Clerk");
    Type(window, "txtPassword", tooLong);
    Type(window, "txtRetype", tooLong);
    // The field kept all 129, so nothing was cut while typing.
    EXPECT_EQ(Field(window, "txtPassword")->text(), tooLong);
    ClickOk(window);
    // Refused: the dialog is still open and the rule was shown; the ASSERT stops the test if it
    // closed, since the steps below type into it.
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Re-enter Passwords", "A password is 1 to 128 characters long."}));
    EXPECT_FALSE(store.Exists("Clerk"));

    // One backspace in each field leaves 128 characters, exactly the limit, which the next Ok
    // accepts.
    QTest::keyClick(Field(window, "txtPassword"), Qt::Key_Backspace);
    QTest::keyClick(Field(window, "txtRetype"), Qt::Key_Backspace);
    ClickOk(window);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // AddOperator mode puts the account in the operators group and not in the managers group.
    EXPECT_TRUE(store.IsMember("Clerk", kOperatorsGroup));
    EXPECT_FALSE(store.IsMember("Clerk", kManagersGroup));
    // The stored password is all 128 characters.
    EXPECT_TRUE(store.Authenticate("Clerk", std::string(128, 'p')));
}

// The forced change at the first sign-in keeps every typed character, so the next sign-in with
// the chosen password works.
TEST_F(frmAddOperatorTest, TheChangedPasswordIsKeptWholeAndSignsIn) {
    // frmLogin is given this callback for a forced change; it opens the change dialog through the
    // static ChangePassword for the name being signed in.
    const gui::frmLogin::PasswordChange change = [this](const std::string& name) {
        return frmAddOperator::ChangePassword(store, ui, name, "583920", nullptr);
    };
    // Each call builds a fresh login dialog, types manager and the password, confirms directly and
    // reports whether the dialog was accepted.
    const auto signIn = [&](const QString& password) {
        gui::frmLogin login(facility, ui, change);
        login.show();
        QTest::keyClicks(Field(login, "txtName"), "manager");
        QTest::keyClicks(Field(login, "txtPassword"), password);
        EXPECT_EQ(Field(login, "txtPassword")->text(), password);
        login.Confirm();
        return login.result() == QDialog::Accepted;
    };
    // Registered before the first sign-in, so the change dialog that sign-in opens is filled with
    // Harbour2026 and confirmed.
    OnNextModal<frmAddOperator>([](frmAddOperator& window) {
        Type(window, "txtPassword", "Harbour2026");
        Type(window, "txtRetype", "Harbour2026");
        EXPECT_EQ(Field(window, "txtPassword")->text(), "Harbour2026");
        EXPECT_EQ(Field(window, "txtRetype")->text(), "Harbour2026");
        ClickOk(window);
    });
    // Signing in with 583920 leads into the forced change, and the sign-in is accepted once the
    // change is made.
    EXPECT_TRUE(signIn("583920"));
    EXPECT_TRUE(signIn("Harbour2026"));
    // Harbour2 is the first 8 of the 11 characters of the chosen password; its refusal shows the
    // whole string was stored.
    EXPECT_FALSE(signIn("Harbour2"));
}

TEST_F(frmAddOperatorTest, TheWindowStaysOpenUntilTheCoreAcceptsTheEntry) {
    frmAddOperator window(store, ui, OperatorEntryMode::ChangePassword, "583920", "manager");
    window.show();
    // The same string the tests pass to the dialog is refused as the new password.
    Type(window, "txtPassword", "583920");
    Type(window, "txtRetype", "583920");
    ClickOk(window);
    // Still open after the refusal, with the Invalid Password message naming the typed value.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(
        ui.shown().back(),
        (ScriptedUi::Shown{
            "Invalid Password",
            "Your entered password 583920 is not allowed. Please use a different password."}));
    // Three characters are within the 1 to 128 rule, so this entry is accepted and the dialog
    // closes as Accepted.
    Type(window, "txtPassword", "n3w");
    Type(window, "txtRetype", "n3w");
    ClickOk(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Change Password Confirmation",
                                                    "Password has been changed successfully."}));
    EXPECT_TRUE(store.Authenticate("manager", "n3w"));
}

TEST_F(frmAddOperatorTest, TheForcedChangeAtSignInReportsWhetherThePasswordChanged) {
    // Rejecting the dialog makes the static ChangePassword return false.
    OnNextModal<frmAddOperator>([](frmAddOperator& window) { window.reject(); });
    EXPECT_FALSE(frmAddOperator::ChangePassword(store, ui, "manager", "583920", nullptr));

    // Filling and confirming the dialog makes ChangePassword return true and stores the new
    // password.
    OnNextModal<frmAddOperator>([](frmAddOperator& window) {
        Type(window, "txtPassword", "s3cret");
        Type(window, "txtRetype", "s3cret");
        ClickOk(window);
    });
    EXPECT_TRUE(frmAddOperator::ChangePassword(store, ui, "manager", "583920", nullptr));
    EXPECT_TRUE(store.Authenticate("manager", "s3cret"));
}

// The window is one geometry for its three modes: the add windows, taller, still show their
// instructions and fields whole after the shorter password window was left smaller.
// A password of a few words (here 16 characters) is seen whole as dots while it is typed.
TEST_F(frmAddOperatorTest, APasswordOfAFewWordsShowsWhole) {
    frmAddOperator window(store, ui, OperatorEntryMode::ChangePassword, "583920", "manager");
    window.show();
    for (const char* name : {"txtPassword", "txtRetype"}) {
        auto* field = window.findChild<QLineEdit*>(name);
        // Asks the field's style which character it draws for hidden input, so the width is
        // measured in the glyph the user sees.
        const QChar dot(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                   field));
        // The field must be at least as wide as 16 of those glyphs.
        EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(QString(16, dot)))
            << name;
    }
}

TEST_F(frmAddOperatorTest, ASizeLeftByThePasswordWindowCutsNothingInTheAddWindow) {
    // Removes any stored dialog geometry so the run starts from none.
    QSettings().remove("frmAddOperator/geometry");
    {
        // Shown and closed inside its own scope, so the shorter password window is closed and
        // destroyed before the add window opens.
        frmAddOperator password(store, ui, OperatorEntryMode::ChangePassword, "583920", "manager");
        password.show();
        password.done(QDialog::Rejected);
    }
    frmAddOperator window(store, ui, OperatorEntryMode::AddOperator, "583920");
    window.show();
    // Lets pending layout and resize events run before any size is read.
    QApplication::processEvents();
    auto* instructions = window.findChild<QLabel*>("lblInstructions");
    // The word-wrapped instructions get at least the height they need at their current width, so
    // no line is clipped.
    EXPECT_GE(instructions->height(), instructions->heightForWidth(instructions->width()));
    for (const char* name : {"txtName", "txtPassword", "txtRetype"})
        EXPECT_GE(Field(window, name)->height(), Field(window, name)->sizeHint().height()) << name;
}

}  // namespace
}  // namespace tessera

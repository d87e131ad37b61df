/*
 * Tests the person editing dialog on an open facility. It covers validation messages on Save,
 * expiry entry and display under a fixed locale, saving and reopening a person, adding a
 * credential through nested chooser and value dialogs, undoing stored changes on Cancel, the
 * unsaved-changes question on Escape, the credential history window, and removing a card back to
 * stock. A window built with 0 edits a new person, and one built with a stored number loads that
 * person. Results are checked through row counts and by loading the stored person into a fresh
 * clsPerson.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "gui/GuiFixture.h"
#include "gui/frmChooseFromList.h"
#include "gui/frmCredentialHistory.h"
#include "gui/frmCredentialValue.h"
#include "gui/frmDisposeCredential.h"
#include "gui/frmPersonInfo.h"
#include "model/Person.h"

namespace tessera::gui {
namespace {

class frmPersonInfoTest : public test::GuiFixture {
protected:
    frmPersonInfoTest() { OpenFacility(); }

    static void Type(frmPersonInfo& window, const char* field, const char* text) {
        window.findChild<QLineEdit*>(field)->setText(text);
    }
    static QString Typed(frmPersonInfo& window, const char* field) {
        return window.findChild<QLineEdit*>(field)->text();
    }
    static void TypeGraceHopper(frmPersonInfo& window) {
        Type(window, "txtLastName", "Hopper");
        Type(window, "txtFirstName", "Grace");
    }
    // Loads a fresh object from the database, so the test sees what was written rather than what
    // the window holds.
    clsPerson Stored(std::int32_t userNumber) {
        clsPerson stored(connection);
        stored.UpdateFromDB(userNumber);
        return stored;
    }
    // A new person with a PIN added through Add Credential, whose window then closes by answer.
    void AddPinThenClose(frmPersonInfo& window, Answer closing) {
        window.show();
        TypeGraceHopper(window);
        // The chooser's handler picks the PIN type and registers the handler for the value dialog
        // that follows before accepting. value(0) yields null if no item reads PIN.
        OnNextModal<gui::frmChooseFromList>([](gui::frmChooseFromList& chooser) {
            auto* types = chooser.findChild<QListWidget*>("lstType");
            types->setCurrentItem(types->findItems("PIN", Qt::MatchExactly).value(0));
            OnNextModal<gui::frmCredentialValue>([](gui::frmCredentialValue& value) {
                value.findChild<QLineEdit*>("txtValue")->setText("94821");
                value.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            chooser.accept();
        });
        window.findChild<QPushButton*>("cmdAddCredential")->click();
        // The answer is queued for the unsaved-changes question that Escape raises.
        ui.QueueAnswer(closing);
        QTest::keyClick(&window, Qt::Key_Escape);
    }
    std::int32_t Newest() {
        // Takes the highest user number in tblUser as the number of the person just saved.
        return static_cast<std::int32_t>(Count("SELECT MAX(UserNumber) FROM tblUser"));
    }
};

TEST_F(frmPersonInfoTest, ABadEMailIsRefusedWithTheValidatorsMessageAndTheTypingKept) {
    frmPersonInfo window(connection, ui, 0);
    TypeGraceHopper(window);
    // The address lacks an @. Save must fail with the validator's message, keep every typed field,
    // and store no row.
    Type(window, "txtEMail", "grace.example.com");
    EXPECT_FALSE(window.Save());
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Data Entry Error", "email address is invalid"}));
    EXPECT_EQ(Typed(window, "txtEMail"), "grace.example.com");
    EXPECT_EQ(Typed(window, "txtLastName"), "Hopper");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser"), 0);
}

// The expiry is typed whole, in the locale's form or as ISO 8601, and shown in the locale's form.
TEST_F(frmPersonInfoTest, AnExpiryIsTheDateTyped) {
    const test::ScopedLocale locale("en_US");
    for (const char* typed : {"12/31/2026", "2026-12-31"}) {
        std::int32_t id = 0;
        {
            frmPersonInfo window(connection, ui, 0);
            Type(window, "txtLastName", "Hopper");
            // The first name is set to the typed text, so each pass stores a distinct person.
            Type(window, "txtFirstName", typed);
            window.findChild<QCheckBox*>("chkExpiration")->setChecked(true);
            test::TypeOver(window.findChild<QWidget*>("dteExpiration"), typed);
            ASSERT_TRUE(window.Save()) << typed;
            id = Newest();
        }
        // Both typed forms must store the same day, and reopening must show it in the locale's
        // month/day/year form.
        EXPECT_EQ(Stored(id).Deactivation, ToOleDate(2026, 12, 31)) << typed;
        frmPersonInfo again(connection, ui, id);
        EXPECT_EQ(again.findChild<QWidget*>("dteExpiration")->property("text").toString(),
                  "12/31/2026");
    }
}

TEST_F(frmPersonInfoTest, ANewPersonStartsAtTheNameAndCanBeGivenACredentialAtOnce) {
    frmPersonInfo window(connection, ui, 0);
    window.show();
    ASSERT_NE(window.focusWidget(), nullptr);
    EXPECT_EQ(window.focusWidget()->objectName(), "txtLastName");
    TypeGraceHopper(window);
    auto* add = window.findChild<QPushButton*>("cmdAddCredential");
    ASSERT_TRUE(add->isEnabled());
    bool chooserOpened = false;
    // Any modal QDialog counts, so this only proves that a dialog opened. By then the person is
    // already stored, and the history button is enabled.
    OnNextModal<QDialog>([&](QDialog&) { chooserOpened = true; });
    add->click();
    EXPECT_TRUE(chooserOpened);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser WHERE LastName = 'Hopper'"), 1);
    EXPECT_TRUE(window.findChild<QPushButton*>("cmdHistory")->isEnabled());
}

// What the window stored while open (the new person, the PIN) is kept by its OK and undone by
// its Cancel; closing with stored changes asks first like typing does.
TEST_F(frmPersonInfoTest, CancelUndoesTheCredentialsAddedAndOkKeepsThem) {
    const std::string pins = "SELECT COUNT(*) FROM Credential WHERE CredValue = '94821'";
    {
        frmPersonInfo window(connection, ui, 0);
        // Answering No closes the window and removes both the person and the PIN stored while it
        // was open. Answering Yes below keeps both.
        AddPinThenClose(window, Answer::No);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(ui.shown().back(),
                  (ScriptedUi::Shown{"Unsaved Changes",
                                     "Save the changes to Hopper, Grace before closing?"}));
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser"), 0);
    EXPECT_EQ(Count(pins), 0);
    {
        frmPersonInfo window(connection, ui, 0);
        AddPinThenClose(window, Answer::Yes);
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser WHERE LastName = 'Hopper'"), 1);
    EXPECT_EQ(Count(pins), 1);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(frmPersonInfoTest, EscapeAsksBeforeTypingIsLost) {
    const ScriptedUi::Shown asked{"Unsaved Changes",
                                  "Save the changes to this person before closing?"};
    frmPersonInfo window(connection, ui, 0);
    window.show();
    // An untouched window closes on reject with no question at all.
    window.reject();  // nothing typed: closes without a word
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ui.shown().empty());

    window.show();
    TypeGraceHopper(window);
    ui.QueueAnswer(Answer::Cancel);
    // Cancel at the question keeps the window open. The later Yes saves, and the result is
    // Accepted even though reject was called.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ui.shown().back(), asked);
    ui.QueueAnswer(Answer::Yes);
    window.reject();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser WHERE LastName = 'Hopper'"), 1);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(frmPersonInfoTest, ATickedDateStartsTodayNotLongAgo) {
    const test::ScopedLocale locale("en_US");
    frmPersonInfo window(connection, ui, 0);
    TypeGraceHopper(window);
    // Ticking the box fills the field with the expected current day rather than an old default,
    // and Save stores that same day.
    window.findChild<QCheckBox*>("chkExpiration")->setChecked(true);
    EXPECT_EQ(window.findChild<QWidget*>("dteExpiration")->property("text").toString(),
              "12/12/2026");
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(Stored(Newest()).Deactivation, ToOleDate(2026, 12, 12));
}

TEST_F(frmPersonInfoTest, AnExpiryThatCannotBeReadIsRefusedWithTheFormItTakes) {
    const test::ScopedLocale locale("en_US");
    frmPersonInfo window(connection, ui, 0);
    TypeGraceHopper(window);
    window.findChild<QCheckBox*>("chkExpiration")->setChecked(true);
    // Under en_US the first number is the month, and 31 is not a month, so Save refuses. The
    // message names both accepted forms, the typed text stays, and no row is stored.
    test::TypeOver(window.findChild<QWidget*>("dteExpiration"), "31/12/2026");
    EXPECT_FALSE(window.Save());
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Data Entry Error",
                                 "Expiration cannot be read. Type a date such as 12/31/2026 or "
                                 "2026-12-31."}));
    EXPECT_EQ(window.findChild<QWidget*>("dteExpiration")->property("text").toString(),
              "31/12/2026");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser"), 0);
}

TEST_F(frmPersonInfoTest, ASavedPersonOpensAgainWithEveryField) {
    std::int32_t id = 0;
    {
        frmPersonInfo window(connection, ui, 0);
        TypeGraceHopper(window);
        Type(window, "txtCity", "Arlington");
        window.findChild<QComboBox*>("cboGroup")->setCurrentText("Navy");
        ASSERT_TRUE(window.Save());
        id = static_cast<std::int32_t>(Count("SELECT MAX(UserNumber) FROM tblUser"));
    }
    // Reopening by number loads the name, city and group that were saved.
    frmPersonInfo again(connection, ui, id);
    EXPECT_EQ(Typed(again, "txtLastName"), "Hopper");
    EXPECT_EQ(Typed(again, "txtCity"), "Arlington");
    EXPECT_EQ(again.findChild<QComboBox*>("cboGroup")->currentText(), "Navy");
}

TEST_F(frmPersonInfoTest, TheHistoryListsTheCredentialsThePersonHeld) {
    clsPerson person(connection);
    person.LastName = "Hopper";
    person.FirstName = "Grace";
    ASSERT_EQ(person.Save(), kSuccess);
    // A type 1 credential saved through the person must give one history row, with the value in
    // column 3 and the owner's full name in column 5.
    clsCredential pin;
    pin.cType = 1;
    pin.cFunction = 1;
    pin.Value = "4821";
    pin.OwnerId = person.ID;
    ASSERT_EQ(person.SaveCredential(pin), kSuccess);
    frmCredentialHistory history(connection, person.ID, person.FullName());
    ASSERT_EQ(history.Rows(), 1);
    EXPECT_EQ(history.Cell(0, 3), "4821");
    EXPECT_EQ(history.Cell(0, 5), "Hopper, Grace");
}

TEST_F(frmPersonInfoTest, ARemovedCardGoesBackToStockAndThePinStays) {
    clsPerson person(connection);
    person.LastName = "Hopper";
    person.FirstName = "Grace";
    ASSERT_EQ(person.Save(), kSuccess);
    // Saves two credentials, of types 1 and 8, for the person.
    for (const auto& [type, value] : {std::pair{1, "4821"}, std::pair{8, "0000000400000001"}}) {
        clsCredential credential;
        credential.cType = type;
        credential.cFunction = 1;
        credential.Value = value;
        credential.OwnerId = person.ID;
        ASSERT_EQ(person.SaveCredential(credential), kSuccess);
    }
    frmPersonInfo window(connection, ui, person.ID);
    auto* table = window.findChild<QTableWidget*>("tblCredentials");
    // front() assumes the card's value is found in the table. Its row is selected for removal.
    const auto cardRow = table->findItems("0000000400000001", Qt::MatchExactly).front()->row();
    table->selectRow(cardRow);
    // Yes answers the removal question, and the disposal dialog is answered with stock.
    ui.QueueAnswer(Answer::Yes);
    OnNextModal<frmDisposeCredential>([](frmDisposeCredential& dialog) {
        dialog.findChild<QRadioButton*>("optStock")->setChecked(true);
        dialog.accept();
    });
    EXPECT_TRUE(window.RemoveSelectedCredential());
    // Only the type 1 credential's row is left. The removed credential remains in the database
    // with owner 0.
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 2)->text(), "4821");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential WHERE CredOwnersUID = 0"), 1);
}

}  // namespace
}  // namespace tessera::gui

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "gui/GuiFixture.h"
#include "gui/frmCredentialHistory.h"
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
};

TEST_F(frmPersonInfoTest, ABadEMailIsRefusedWithTheValidatorsMessageAndTheTypingKept) {
    frmPersonInfo window(connection, ui, 0);
    Type(window, "txtLastName", "Hopper");
    Type(window, "txtFirstName", "Grace");
    Type(window, "txtEMail", "grace.example.com");
    EXPECT_FALSE(window.Save());
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Data Entry Error", "email address is invalid"}));
    EXPECT_EQ(Typed(window, "txtEMail"), "grace.example.com");
    EXPECT_EQ(Typed(window, "txtLastName"), "Hopper");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser"), 0);
}

TEST_F(frmPersonInfoTest, ASavedPersonOpensAgainWithEveryField) {
    std::int32_t id = 0;
    {
        frmPersonInfo window(connection, ui, 0);
        Type(window, "txtLastName", "Hopper");
        Type(window, "txtFirstName", "Grace");
        Type(window, "txtCity", "Arlington");
        window.findChild<QComboBox*>("cboGroup")->setCurrentText("Navy");
        ASSERT_TRUE(window.Save());
        id = static_cast<std::int32_t>(Count("SELECT MAX(UserNumber) FROM tblUser"));
    }
    frmPersonInfo again(connection, ui, id);
    EXPECT_EQ(Typed(again, "txtLastName"), "Hopper");
    EXPECT_EQ(Typed(again, "txtCity"), "Arlington");
    EXPECT_EQ(again.findChild<QComboBox*>("cboGroup")->currentText(), "Navy");
}

TEST_F(frmPersonInfoTest, TheHistoryListsTheCredentialsThePersonHeld) {
    clsPerson person;
    person.SetDBConnection(connection);
    person.Lastname = "Hopper";
    person.Firstname = "Grace";
    ASSERT_EQ(person.Save(), kSuccess);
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

}  // namespace
}  // namespace tessera::gui

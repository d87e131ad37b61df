/*
 * Tests the operator management window over an account store in the test root. Besides the
 * signed-in "manager" account, the store holds one added manager and one added operator. Helpers
 * read the names a list view shows through its model, select a row by name, and click buttons by
 * object name. Questions are answered through the scripted UI, and the entry window through
 * OnNextModal callbacks registered before the click that opens it.
 */
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "GuiFixture.h"
#include "gui/frmAddOperator.h"
#include "gui/frmOperators.h"

namespace tessera {
namespace {

using gui::frmAddOperator;
using gui::frmOperators;

class frmOperatorsTest : public test::GuiFixture {
protected:
    frmOperatorsTest() {
        store.AddAccount("Boss", "b0ss", true);
        store.AddAccount("Clerk", "cl3rk", false);
        // The window is told that "manager" is signed in, which the deletion test depends on. The
        // parent is null, so the unique_ptr alone owns the window.
        window = std::make_unique<frmOperators>(store, ui, facility, "manager", nullptr);
        window->show();
    }

    // Reads the display text of column 0 of each row, in the model's order.
    QStringList Names(const char* list) {
        QStringList names;
        auto* model = window->findChild<QListView*>(list)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }
    // An ASSERT inside a void helper returns only from the helper, so on a missing name the test
    // goes on with the selection unchanged.
    void Select(const char* list, const QString& name) {
        auto* view = window->findChild<QListView*>(list);
        const int row = Names(list).indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        view->setCurrentIndex(view->model()->index(row, 0));
    }
    void Click(const char* button) {
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    AccountStore store{root.path() / "system.mdw"};
    std::unique_ptr<frmOperators> window;
};

TEST_F(frmOperatorsTest, ListsShowManagersAndOperators) {
    EXPECT_EQ(Names("lstManagers"), (QStringList{"Boss", "manager"}));
    EXPECT_EQ(Names("lstOperators"), QStringList{"Clerk"});
}

TEST_F(frmOperatorsTest, TheSignedInManagerStaysAndAnotherGoes) {
    Select("lstManagers", "manager");
    // A Yes is queued for each of the three deletions. AllAnswersUsed at the end shows all three
    // were consumed, including the one before the refused deletion of the signed-in manager.
    ui.QueueAnswer(Answer::Yes);
    Click("cmdDeleteManager");
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Manager is Currently Logged In",
                                 "You can't delete the manager that is currently in use"}));
    Select("lstManagers", "Boss");
    ui.QueueAnswer(Answer::Yes);
    Click("cmdDeleteManager");
    // Deleting the other manager leaves only the signed-in one.
    EXPECT_EQ(Names("lstManagers"), QStringList{"manager"});

    Select("lstOperators", "Clerk");
    ui.QueueAnswer(Answer::Yes);
    Click("cmdDeleteOperator");
    EXPECT_TRUE(Names("lstOperators").isEmpty());
    // The operator is removed from the store, not only from the list.
    EXPECT_FALSE(store.Exists("Clerk"));
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(frmOperatorsTest, ButtonsWithoutASelectionSayWhatIsMissing) {
    // Each button, clicked with nothing selected, must show its own title and text. The loop reads
    // the latest message after each click.
    const std::pair<const char*, ScriptedUi::Shown> cases[] = {
        {"cmdDeleteManager", {"No Selection", "No manager selected"}},
        {"cmdDeleteOperator", {"No Selection", "No operator selected"}},
        {"cmdPasswordManager", {"No Selection Made", "Select a manager from list"}},
        {"cmdPasswordOperator", {"No Selection Made", "Select an Operator from list"}},
    };
    for (const auto& [button, message] : cases) {
        Click(button);
        EXPECT_EQ(ui.shown().back(), message) << button;
    }
}

TEST_F(frmOperatorsTest, AddAndChangePasswordOpenTheEntryWindow) {
    // The handler is registered before the click because the entry window is modal and runs inside
    // the click. Confirm then closes it with the typed values.
    OnNextModal<frmAddOperator>([](frmAddOperator& entry) {
        EXPECT_EQ(entry.windowTitle(), "Add Programmer");
        entry.findChild<QLineEdit*>("txtName")->setText("Guard");
        entry.findChild<QLineEdit*>("txtPassword")->setText("gu4rd");
        entry.findChild<QLineEdit*>("txtRetype")->setText("gu4rd");
        entry.Confirm();
    });
    Click("cmdAddOperator");
    // The new operator appears after the existing one.
    EXPECT_EQ(Names("lstOperators"), (QStringList{"Clerk", "Guard"}));

    Select("lstOperators", "Clerk");
    // For a change of password, the entry window opens with the selected name already filled in.
    // The new password must then authenticate against the store.
    OnNextModal<frmAddOperator>([](frmAddOperator& entry) {
        EXPECT_EQ(entry.windowTitle(), "Change Password");
        EXPECT_EQ(entry.findChild<QLineEdit*>("txtName")->text(), "Clerk");
        entry.findChild<QLineEdit*>("txtPassword")->setText("n3w");
        entry.findChild<QLineEdit*>("txtRetype")->setText("n3w");
        entry.Confirm();
    });
    Click("cmdPasswordOperator");
    EXPECT_TRUE(store.Authenticate("Clerk", "n3w"));
}

}  // namespace
}  // namespace tessera

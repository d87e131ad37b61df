/*
 * Checks the list windows' keys: Ctrl+F moves focus to the search field, Ctrl+N clicks the add
 * button, and Delete clicks the delete button of the list that has focus. The fixture opens a
 * facility. Open builds a window through a member-function pointer, rewires every button so it
 * only appends its object name to clicked, then shows the window and waits until it is active. The
 * test walks a table with one row per list and also checks that each add and delete button's
 * tooltip names its key. The operators window appears twice because it holds two lists.
 */
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "GuiFixture.h"
#include "gui/frmAccessRights.h"
#include "gui/frmDoors.h"
#include "gui/frmOperators.h"
#include "gui/frmPeople.h"

namespace tessera {
namespace {

class ListKeysTest : public test::GuiFixture {
protected:
    ListKeysTest() { OpenFacility(); }

public:  // the cases name the windows' openers
    std::unique_ptr<QDialog> People() {
        return std::make_unique<gui::frmPeople>(facility, connection, ui);
    }
    std::unique_ptr<QDialog> Doors() {
        return std::make_unique<gui::frmDoors>(facility, connection, ui);
    }
    std::unique_ptr<QDialog> Rights() {
        return std::make_unique<gui::frmAccessRights>(facility, connection, ui);
    }
    std::unique_ptr<QDialog> Operators() {
        // The operators window works on the account store rather than the facility connection,
        // with "manager" as its signed-in name.
        return std::make_unique<gui::frmOperators>(store, ui, facility, "manager");
    }

protected:
    // Shown and active, its buttons only noting that they were clicked: what they do is tested
    // with each window.
    std::unique_ptr<QDialog> Open(std::unique_ptr<QDialog> (ListKeysTest::*open)()) {
        auto window = (this->*open)();
        for (auto* button : window->findChildren<QAbstractButton*>()) {
            // Cuts every clicked connection, so a key only records its button and opens or deletes
            // nothing.
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            // With the window as context, each lambda's connection ends with the window.
            QObject::connect(button, &QAbstractButton::clicked, window.get(),
                             [this, button] { clicked << button->objectName(); });
        }
        window->show();
        window->activateWindow();
        // A window's shortcuts act only while it is active, so the test waits for that. A failure
        // here is reported, but the window is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // The operators window's account store is kept under the test root.
    AccountStore store{root.path() / "system.mdw"};
    QStringList clicked;
};

// Native text gives the key in the form the platform shows it, which is what the tooltips are
// expected to contain.
QString KeyText(QKeySequence::StandardKey key) {
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

struct ListWindow {
    std::unique_ptr<QDialog> (ListKeysTest::*open)();
    const char* search;  // none when the window has no search field
    const char* list;
    const char* add;
    const char* remove;
};

TEST_F(ListKeysTest, CtrlFSearchesCtrlNAddsAndDeleteDeletesInTheListWithTheFocus) {
    const ListWindow windows[]{
        {&ListKeysTest::People, "txtSearch", "tblPeople", "cmdAdd", "cmdDelete"},
        {&ListKeysTest::Doors, "txtSearch", "tblDoors", "cmdAdd", "cmdDelete"},
        {&ListKeysTest::Rights, "txtFilter", "tblRights", "cmdAdd", "cmdDelete"},
        {&ListKeysTest::Operators, nullptr, "lstManagers", "cmdAddManager", "cmdDeleteManager"},
        {&ListKeysTest::Operators, nullptr, "lstOperators", "cmdAddOperator",
         "cmdDeleteOperator"},
    };
    // SCOPED_TRACE labels failures with the list's name, and clicked is emptied so each row is
    // judged on its own clicks.
    for (const ListWindow& w : windows) {
        SCOPED_TRACE(w.list);
        clicked.clear();
        auto window = Open(w.open);
        auto* list = window->findChild<QAbstractItemView*>(w.list);
        ASSERT_NE(list, nullptr);
        list->setFocus();
        // Ctrl+F must only move focus and click no button. Focus then goes back to the list for
        // the next keys.
        if (w.search) {
            QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
            EXPECT_EQ(QApplication::focusWidget(), window->findChild<QLineEdit*>(w.search));
            EXPECT_TRUE(clicked.isEmpty());
            list->setFocus();
        }
        QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Delete);
        // Add followed by delete, each once, shows that each key clicked its own button.
        EXPECT_EQ(clicked, (QStringList{w.add, w.remove}));
        // Each button names its key, so that it can be found.
        const auto tip = [&](const char* button) {
            return window->findChild<QAbstractButton*>(button)->toolTip();
        };
        EXPECT_TRUE(tip(w.add).contains(KeyText(QKeySequence::New))) << tip(w.add).toStdString();
        EXPECT_TRUE(tip(w.remove).contains(KeyText(QKeySequence::Delete)))
            << tip(w.remove).toStdString();
    }
}

}  // namespace
}  // namespace tessera

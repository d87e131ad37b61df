/*
 * Tests the Columns menu of the people and doors windows. Triggering a column's check hides or
 * shows that table column, and the choice is saved in QSettings under the window's name and
 * applied when the next window opens. The last visible column can't be unticked, and a reload of
 * the list keeps the choice. The fixture removes both windows' settings before and after each test
 * so no choice carries over.
 */
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>

#include "GuiFixture.h"
#include "gui/frmDoors.h"
#include "gui/frmPeople.h"

namespace tessera {
namespace {

class ColumnMenuTest : public test::GuiFixture {
protected:
    ColumnMenuTest() {
        OpenFacility();
        // Clears choices left by earlier runs; the destructor clears them again so later tests
        // start with every column shown.
        Forget();
    }
    ~ColumnMenuTest() override { Forget(); }
    static void Forget() {
        for (const char* window : {"frmPeople", "frmDoors"}) QSettings().remove(window);
    }

public:  // the cases name the windows' openers
    std::unique_ptr<QDialog> People() {
        return std::make_unique<gui::frmPeople>(facility, connection, ui);
    }
    std::unique_ptr<QDialog> Doors() {
        return std::make_unique<gui::frmDoors>(facility, connection, ui);
    }

protected:
    // The menu as it opens, from the window's Columns button.
    static QList<QAction*> Checks(QDialog& window) {
        QMenu* menu = window.findChild<QPushButton*>("cmdColumns")->menu();
        // Emitting aboutToShow puts the menu in the state it has when the user opens it, before
        // its checks are read.
        emit menu->aboutToShow();
        return menu->actions();
    }
    static QAction* Check(QDialog& window, const QString& caption) {
        for (QAction* check : Checks(window))
            if (check->text() == caption) return check;
        ADD_FAILURE() << "no check " << caption.toStdString();
        return nullptr;
    }
    // Returns the header captions of the visible columns in table order, e.g. {"Name", "Address"}
    // once Group is hidden.
    static QStringList Shown(QDialog& window, const char* table) {
        QHeaderView* header = window.findChild<QTableView*>(table)->horizontalHeader();
        QStringList shown;
        for (int column = 0; column < header->count(); ++column) {
            if (!header->isSectionHidden(column))
                shown << header->model()->headerData(column, Qt::Horizontal).toString();
        }
        return shown;
    }
};

TEST_F(ColumnMenuTest, AColumnUnticedIsHiddenAndStaysHiddenInTheNextWindow) {
    const struct {
        // Member-function pointer, so one loop opens either window through the fixture.
        std::unique_ptr<QDialog> (ColumnMenuTest::*open)();
        const char* table;
        const char* hide;
        QStringList left;
    } windows[]{
        {&ColumnMenuTest::People, "tblPeople", "Group", {"Name", "Address"}},
        {&ColumnMenuTest::Doors, "tblDoors", "Lock Type",
         {"Door Name", "Group", "State", "Last Modified", "Last Exported", "Last Programmed"}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.table);
        {
            auto window = (this->*w.open)();
            // One check per column: the columns expected to stay plus the one hidden, e.g. 2 + 1 =
            // 3 for people.
            EXPECT_EQ(Checks(*window).size(), w.left.size() + 1);
            Check(*window, w.hide)->trigger();
            EXPECT_EQ(Shown(*window, w.table), w.left);
            EXPECT_FALSE(Check(*window, w.hide)->isChecked());
        }
        // Opened after the first window is destroyed, so its hidden column can only come from the
        // saved choice.
        auto again = (this->*w.open)();
        EXPECT_EQ(Shown(*again, w.table), w.left);
        Check(*again, w.hide)->trigger();
        // Ticking the check again brings the column back, restoring the full count.
        EXPECT_EQ(Shown(*again, w.table).size(), w.left.size() + 1);
    }
}

TEST_F(ColumnMenuTest, TheLastColumnShownCannotBeHiddenAndAReloadKeepsTheChoice) {
    auto window = People();
    Check(*window, "Group")->trigger();
    Check(*window, "Address")->trigger();
    EXPECT_EQ(Shown(*window, "tblPeople"), QStringList{"Name"});
    // With only Name left its check is disabled, so the table can't lose every column.
    EXPECT_FALSE(Check(*window, "Name")->isEnabled());
    // Choosing by group reads the list again; the hidden columns must survive that.
    window->findChild<QRadioButton*>("optByGroup")->click();  // the list is read again
    EXPECT_EQ(Shown(*window, "tblPeople"), QStringList{"Name"});
}

}  // namespace
}  // namespace tessera

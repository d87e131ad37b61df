/*
 * Tests sorting and searching in the doors list, with three doors stored through the door rules
 * and two of them given last-exported dates. The saved frmDoors settings are removed before the
 * window opens and again on teardown, so a sort saved by one test cannot reach another. Names are
 * read through the view's model, so they come in the order shown, and the deletion goes through
 * the window's own row selection.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include "GuiFixture.h"
#include "catalog/DeviceTypes.h"
#include "gui/DoorsTableModel.h"
#include "gui/frmDoors.h"
#include "model/DoorSaveRules.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

using gui::DoorsTableModel;
using gui::frmDoors;

class frmDoorsTest : public test::GuiFixture {
protected:
    frmDoorsTest() {
        OpenFacility();
        QSettings().remove("frmDoors");
        // Exported in November, in February, never: in text, "11/..." comes before "2/...".
        Store("Bravo", ToOleDate({2026, 11, 1, 9, 0, 0}));
        Store("alpha", ToOleDate({2026, 2, 1, 9, 0, 0}));
        // 0 stands for never exported; Store sets no export date for it.
        Store("Charlie", 0);
        window = std::make_unique<frmDoors>(facility, connection, ui);
        window->show();
    }
    ~frmDoorsTest() override { QSettings().remove("frmDoors"); }

    void Store(const std::string& name, OleDate exported) {
        DoorEdit edit = NewDoorEdit(connection, kQMLock);
        edit.door.Name = name;
        ASSERT_EQ(SaveDoorWithRules(edit, connection, facility, ui), kSuccess);
        if (exported > 0) DoorStore(connection).SetDoorsLastExportedDate({edit.door.ID}, exported);
    }
    QTableView* Table() { return window->findChild<QTableView*>("tblDoors"); }
    // Returns the names in the order shown, because the view's model reflects the sort and the
    // filter.
    QStringList Names() {
        QStringList names;
        for (int row = 0; row < Table()->model()->rowCount(); ++row)
            names << Table()->model()->index(row, DoorsTableModel::kName).data().toString();
        return names;
    }
    // Clicks 4 pixels into the column's header section, halfway down, as a user would.
    void ClickHeader(int column) {
        QHeaderView* header = Table()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(column) + 4, header->height() / 2});
    }

    std::unique_ptr<frmDoors> window;
};

TEST_F(frmDoorsTest, AHeaderClickSortsByThatColumnDatesAsDates) {
    // The list opens sorted by name ignoring case, so one click on the name header reverses it.
    EXPECT_EQ(Names(), (QStringList{"alpha", "Bravo", "Charlie"}));
    ClickHeader(DoorsTableModel::kName);
    EXPECT_EQ(Names(), (QStringList{"Charlie", "Bravo", "alpha"}));
    // Ascending by export date puts the never-exported door first, then February, then November,
    // even though November's text sorts first.
    Table()->horizontalHeader()->setSortIndicator(DoorsTableModel::kExported, Qt::AscendingOrder);
    EXPECT_EQ(Names(), (QStringList{"Charlie", "alpha", "Bravo"}));
}

TEST_F(frmDoorsTest, TypedTextKeepsTheDoorsNamedSoAndTheShownRowIsTheOneDeleted) {
    ClickHeader(DoorsTableModel::kName);  // the model's rows no longer match the view's
    // The filter matches names containing the text, ignoring case; all three names contain an a,
    // so the order is unchanged.
    QTest::keyClicks(window->findChild<QLineEdit*>("txtSearch"), "A");
    EXPECT_EQ(Names(), (QStringList{"Charlie", "Bravo", "alpha"}));
    window->findChild<QLineEdit*>("txtSearch")->clear();
    QTest::keyClicks(window->findChild<QLineEdit*>("txtSearch"), "arl");
    // Only Charlie contains arl.
    ASSERT_EQ(Names(), QStringList{"Charlie"});
    window->SelectRow(0);
    ui.QueueAnswer(Answer::Yes);
    // Row 0 of the view is Charlie, not the model's first row, and Charlie is the door deleted.
    ASSERT_TRUE(window->DeleteSelected());
    EXPECT_EQ(window->Rows(), 0);
    window->findChild<QLineEdit*>("txtSearch")->clear();
    // Clearing the search shows the two doors left, still in descending name order.
    EXPECT_EQ(Names(), (QStringList{"Bravo", "alpha"}));
}

}  // namespace
}  // namespace tessera

/*
 * Checks that a card value joins the stock list once, that adding the same value again is refused
 * with a message, and that deleting the selected row needs a Yes.
 */
#include <gtest/gtest.h>

#include <QTableView>

#include "catalog/CredentialTypes.h"
#include "gui/GuiFixture.h"
#include "gui/frmStockList.h"

namespace tessera::gui {
namespace {

class frmStockListTest : public test::GuiFixture {
protected:
    frmStockListTest() { OpenFacility(); }
};

TEST_F(frmStockListTest, AValueJoinsTheStockOnceAndLeavesItWhenDeleted) {
    frmStockList window(connection, ui, kCredCard);
    EXPECT_EQ(window.Rows(), 0);
    ASSERT_TRUE(window.AddValue("0000000406003721"));
    EXPECT_EQ(window.Rows(), 1);
    // A duplicate returns false and leaves the row count unchanged.
    EXPECT_FALSE(window.AddValue("0000000406003721"));
    EXPECT_EQ(ui.shown().back().text, "Credential Already In Use");
    EXPECT_EQ(window.Rows(), 1);

    window.findChild<QTableView*>("tblStock")->selectRow(0);
    ui.QueueAnswer(Answer::No);
    EXPECT_FALSE(window.DeleteSelected());
    EXPECT_EQ(window.Rows(), 1);
    // The row is selected again before the second delete, so that attempt does not depend on what
    // the refused one left selected.
    window.findChild<QTableView*>("tblStock")->selectRow(0);
    ui.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(window.DeleteSelected());
    EXPECT_EQ(window.Rows(), 0);
}

}  // namespace
}  // namespace tessera::gui

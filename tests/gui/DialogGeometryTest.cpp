/*
 * Tests RememberGeometry: a dialog's size when it closes comes back to the next dialog with the
 * same object name once RememberGeometry is called on it.
 */
#include <gtest/gtest.h>

#include <QDialog>

#include "gui/DialogGeometry.h"

namespace tessera {
namespace {

TEST(DialogGeometryTest, ADialogOpensAsLargeAsItWasLeft) {
    {
        QDialog dialog;
        dialog.setObjectName("DialogGeometryProbe");
        gui::RememberGeometry(dialog);
        dialog.show();
        dialog.resize(431, 287);
        dialog.reject();
    }
    QDialog again;
    again.setObjectName("DialogGeometryProbe");
    gui::RememberGeometry(again);
    // The saved size applies at RememberGeometry, before the dialog is even shown.
    EXPECT_EQ(again.size(), QSize(431, 287));
}

}  // namespace
}  // namespace tessera

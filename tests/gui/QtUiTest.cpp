#include <gtest/gtest.h>

#include "gui/QtUi.h"

namespace tessera::gui {
namespace {

TEST(QtUiTest, FileFiltersKeepEveryChoice) {
    EXPECT_EQ(QtFilter("Text files (*.txt)|*.txt|All Files (*.*)|*.*"),
              "Text files (*.txt);;All Files (*.*)");
    EXPECT_EQ(QtFilter("Text|*.txt;*.csv"), "Text (*.txt *.csv)");
    EXPECT_EQ(QtFilter("Backups (*.lld)"), "Backups (*.lld)");
}

}  // namespace
}  // namespace tessera::gui

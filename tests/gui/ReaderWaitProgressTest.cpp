#include <gtest/gtest.h>

#include <QProgressDialog>
#include <QTest>
#include <QWidget>
#include <thread>

#include "gui/ReaderWaitProgress.h"

namespace tessera::gui {
namespace {

QProgressDialog* Shown(const QWidget& window) {
    return window.findChild<QProgressDialog*>("dlgReaderWait");
}

TEST(ReaderWaitProgressTest, ALongWaitIsShownAndCancelGivesItUp) {
    QWidget window;
    window.show();
    ReaderWaitProgress wait(&window);
    EXPECT_TRUE(wait.StillWaiting());
    EXPECT_EQ(Shown(window), nullptr);  // a moment's wait shows nothing
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(wait.StillWaiting());
    QProgressDialog* dialog = Shown(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(), "Waiting for the reader to answer...");
    dialog->cancel();
    EXPECT_FALSE(wait.StillWaiting());

    wait.WaitEnded();
    EXPECT_EQ(Shown(window), nullptr);
    EXPECT_FALSE(wait.StillWaiting());  // a repeat straight after is given up too
    wait.WaitEnded();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_TRUE(wait.StillWaiting());  // a later wait starts afresh
    wait.WaitEnded();
    EXPECT_TRUE(wait.StillWaiting());  // and so does the one after it
}

}  // namespace
}  // namespace tessera::gui

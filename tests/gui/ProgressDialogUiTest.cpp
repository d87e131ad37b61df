#include <gtest/gtest.h>

#include <QProgressDialog>
#include <QTest>
#include <QWidget>

#include "gui/ProgressDialogUi.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

// Longer than a run's progress box waits before it shows itself.
constexpr int kLongerThanTheBoxWaits = 1000;

QProgressDialog* Box(const QWidget& window) {
    return window.findChild<QProgressDialog*>("dlgProgress");
}

// Reads each message as a person does, for a while, and notes whether the run's progress box
// came up over it meanwhile.
class ReadingUi : public ScriptedUi {
public:
    explicit ReadingUi(const QWidget& window) : window_(window) {}
    Answer MsgBox(const std::string& text, Buttons buttons, Icon icon,
                  const std::string& title) override {
        QTest::qWait(kLongerThanTheBoxWaits);
        const QProgressDialog* box = Box(window_);
        boxShown.push_back(box && box->isVisible());
        return ScriptedUi::MsgBox(text, buttons, icon, title);
    }
    std::vector<bool> boxShown;

private:
    const QWidget& window_;
};

TEST(ProgressDialogUiTest, AQuickRunsBoxDoesNotComeUpOverItsMessage) {
    QWidget window;
    window.show();
    ReadingUi reading(window);
    gui::ProgressDialogUi run(reading, &window);
    run.Progress("Importing", 0.5);
    run.Message("File Import Complete", "Imported Text File");
    EXPECT_EQ(reading.boxShown, std::vector<bool>{false});
    QTest::qWait(kLongerThanTheBoxWaits);
    EXPECT_FALSE(Box(window) && Box(window)->isVisible());
}

TEST(ProgressDialogUiTest, ARunThatGoesOnAfterAMessageStillShowsItsBox) {
    QWidget window;
    window.show();
    ReadingUi reading(window);
    gui::ProgressDialogUi run(reading, &window);
    run.Progress("Importing", 0.1);
    run.Message("Record 3 was refused", "Import");
    run.Progress("Importing", 0.2);
    QTest::qWait(kLongerThanTheBoxWaits);
    run.Progress("Importing", 0.3);
    ASSERT_NE(Box(window), nullptr);
    EXPECT_TRUE(Box(window)->isVisible());
}

}  // namespace
}  // namespace tessera

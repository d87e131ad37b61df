/*
 * Tests RunInBackground, which runs a job on another thread while the window thread keeps handling
 * events. The job's MsgBox and Progress calls are carried back to the window thread. A cancel
 * request reaches the job, and during the run only the given cancel button and windows opened
 * meanwhile take input. A job's exception is rethrown to the caller, and a reader wait started
 * from the job is shown on the window thread. BackgroundRunActive is true inside a job and false
 * once the call returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "gui/BackgroundRun.h"
#include "gui/ReaderWaitProgress.h"
#include "testing/ScriptedUi.h"

namespace tessera::gui {
namespace {

using namespace std::chrono_literals;

// Compares with the application object's thread, which these tests treat as the window thread.
bool OnWindowThread() { return QThread::currentThread() == qApp->thread(); }

// Notes every call that reaches it from a thread other than the window's.
class ThreadCheckingUi : public ScriptedUi {
public:
    Answer MsgBox(const std::string& text, Buttons buttons, Icon icon,
                  const std::string& title) override {
        // Adds one for each call that arrives off the window thread, so a count above zero means
        // RunInBackground let a job's call through without moving it.
        offThread += !OnWindowThread();
        return ScriptedUi::MsgBox(text, buttons, icon, title);
    }
    void Progress(const std::string& text, double fraction) override {
        offThread += !OnWindowThread();
        ScriptedUi::Progress(text, fraction);
    }
    int offThread = 0;
};

TEST(BackgroundRunTest, TheJobRunsOffTheWindowThreadAndItsQuestionsOnIt) {
    ThreadCheckingUi window;
    window.QueueAnswer(Answer::No);
    bool jobOnWindowThread = true;
    const Answer answer = RunInBackground(window, [&](Ui& ui) {
        jobOnWindowThread = OnWindowThread();
        // A thousand quick steps give the runner more updates than it shows; the test asserts only
        // that the final one is kept.
        for (int step = 0; step < 1000; ++step) ui.Progress("Record", step / 1000.0);
        ui.Progress("Done", 1.0);
        return ui.MsgBox("Keep it?", Buttons::YesNo, Icon::Question, "Import");
    });
    EXPECT_FALSE(jobOnWindowThread);
    EXPECT_EQ(answer, Answer::No);
    // Zero means every Progress and MsgBox from the job was run on the window thread, although the
    // job itself was not.
    EXPECT_EQ(window.offThread, 0);
    ASSERT_FALSE(window.progress().empty());
    EXPECT_EQ(window.progress().back(), "Done");  // only the latest steps are shown, the last one always
    EXPECT_EQ(window.texts(), std::vector<std::string>{"Keep it?"});
    // Once RunInBackground returns, the run counts as over.
    EXPECT_FALSE(BackgroundRunActive());
}

TEST(BackgroundRunTest, TheWindowKeepsItsEventLoopAndCancelReachesTheJob) {
    ScriptedUi window;
    int ticks = 0;
    QTimer timer;
    // The timer fires on the window thread every 10 ms, so ticks only rise while the job is busy
    // if the window's event loop keeps running; the fifth tick asks for cancel.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 5) window.SetCancelRequested(true);
    });
    timer.start(10);
    bool cancelSeen = false;
    RunInBackground(window, [&](Ui& ui) {
        EXPECT_TRUE(BackgroundRunActive());
        // A five-second limit makes a cancel that never arrives fail the test instead of hanging
        // it.
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (!ui.CancelRequested() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(1ms);
        cancelSeen = ui.CancelRequested();
    });
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(cancelSeen);
}

TEST(BackgroundRunTest, OnlyCancelAndWindowsOpenedDuringTheRunTakeInput) {
    QWidget window;
    auto* start = new QPushButton("Start", &window);
    auto* cancel = new QPushButton("Cancel", &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(start);
    layout->addWidget(cancel);
    window.show();
    int starts = 0;
    // Atomic because the click handler writes it on the window thread while the job reads it on
    // its own thread.
    std::atomic<bool> cancelled = false;
    QObject::connect(start, &QPushButton::clicked, [&] { ++starts; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { cancelled = true; });
    QPushButton* opened = nullptr;
    int openedClicks = 0;
    // Fires 20 ms into the run. Start gets a mouse click and a space key and must take neither; a
    // button shown during the run must take its click; Cancel, passed to RunInBackground, must
    // still work.
    QTimer::singleShot(20, [&] {
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::keyClick(start, Qt::Key_Space);
        opened = new QPushButton("Question");
        QObject::connect(opened, &QPushButton::clicked, [&] { ++openedClicks; });
        opened->show();
        QTest::mouseClick(opened, Qt::LeftButton);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    ScriptedUi ui;
    RunInBackground(
        ui,
        [&](Ui&) {
            const auto giveUp = std::chrono::steady_clock::now() + 5s;
            while (!cancelled && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(1ms);
        },
        cancel);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(openedClicks, 1);
    EXPECT_TRUE(cancelled);
    QTest::mouseClick(start, Qt::LeftButton);  // after the run the window answers again
    EXPECT_EQ(starts, 1);
    // The opened button has no parent, so nothing else deletes it.
    delete opened;
}

TEST(BackgroundRunTest, AJobsFailureReachesTheCaller) {
    ScriptedUi ui;
    // The job throws on its own thread, and the caller sees the same exception type.
    EXPECT_THROW(RunInBackground(ui, [](Ui&) { throw std::runtime_error("disk full"); }),
                 std::runtime_error);
    EXPECT_FALSE(BackgroundRunActive());
}

TEST(BackgroundRunTest, AReaderWaitFromTheJobIsShownOnTheWindowThread) {
    QWidget window;
    window.show();
    ReaderWaitProgress wait(&window);
    ScriptedUi ui;
    // Stays null until the job finds the wait window shown; the loop below keeps polling until
    // then.
    QThread* shownOn = nullptr;  // the thread of the wait window once it is up
    RunInBackground(ui, [&](Ui&) {
        // Waits on until the wait window is up (after half a second), on a busy machine too.
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (!shownOn && std::chrono::steady_clock::now() < giveUp && wait.StillWaiting()) {
            std::this_thread::sleep_for(20ms);
            // A blocking queued call runs the lookup on the window's thread and holds the job
            // until it is done, so shownOn is never written while the job reads it.
            QMetaObject::invokeMethod(
                &window,
                [&] {
                    if (auto* shown = window.findChild<QProgressDialog*>("dlgReaderWait"))
                        shownOn = shown->thread();
                },
                Qt::BlockingQueuedConnection);
        }
        // Ending the wait must close the wait window, which the last check confirms.
        wait.WaitEnded();
    });
    EXPECT_EQ(shownOn, qApp->thread());
    EXPECT_EQ(window.findChild<QProgressDialog*>("dlgReaderWait"), nullptr);
}

}  // namespace
}  // namespace tessera::gui

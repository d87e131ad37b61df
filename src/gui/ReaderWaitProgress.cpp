#include "gui/ReaderWaitProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include "base/Texts.h"
#include "gui/QtText.h"
#include "gui/WindowThread.h"

namespace tessera::gui {
namespace {

// Shorter waits pass without a window flashing up.
constexpr std::chrono::milliseconds kShownAfter{500};
// A cancel also gives up the repeats that follow it straight away (a terminal's step is
// tried again after a tenth of a second, its connection after 300 ms).
constexpr std::chrono::milliseconds kCancelHolds{1000};

}  // namespace

ReaderWaitProgress::~ReaderWaitProgress() { WaitEnded(); }

// A line driven from a worker thread waits here too: the window is shown from its own thread.
bool ReaderWaitProgress::StillWaiting() {
    if (!OnWindowThreadNow()) return OnWindowThread(qApp, [this] { return StillWaiting(); });
    const auto now = std::chrono::steady_clock::now();
    if (cancelled_ && now - *cancelled_ < kCancelHolds) return false;
    if (!since_) since_ = now;
    if (!dialog_ && now - *since_ >= kShownAfter) Show();
    // Until the modal wait window is up, a click must not start another command in the window.
    QApplication::processEvents(dialog_ ? QEventLoop::AllEvents
                                        : QEventLoop::ExcludeUserInputEvents);
    if (dialog_ && dialog_->wasCanceled()) cancelled_ = now;
    return !(dialog_ && dialog_->wasCanceled());
}

void ReaderWaitProgress::WaitEnded() {
    if (!OnWindowThreadNow()) return OnWindowThread(qApp, [this] { WaitEnded(); });
    since_.reset();
    const auto now = std::chrono::steady_clock::now();
    if (cancelled_)
        cancelled_ = now - *cancelled_ < kCancelHolds ? std::optional(now) : std::nullopt;
    delete dialog_;
}

void ReaderWaitProgress::Show() {
    dialog_ = new QProgressDialog(Q(Text(0, "Waiting for the reader to answer...")),
                                  Q(Text(0, "Cancel")), 0, 0, parent_);
    dialog_->setObjectName("dlgReaderWait");
    dialog_->setWindowTitle(Q(Text(0, "On-line Reader")));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(0);
    dialog_->show();
}

}  // namespace tessera::gui

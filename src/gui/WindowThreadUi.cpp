/*
 * Forwards a worker job's Ui calls to the window's thread. Pass blocks until the call has run
 * there. Progress keeps only the newest step and posts a single Refresh, which shows that step and
 * copies the window's Cancel into cancelled_.
 */
#include "gui/WindowThreadUi.h"

#include "gui/WindowThread.h"

namespace tessera::gui {

void WindowThreadUi::Pass(const std::function<void()>& call) { OnWindowThread(&context_, call); }

// A job may report thousands of steps a second; the window shows the latest when it can.
void WindowThreadUi::Progress(const std::string& text, double fraction) {
    {
        const std::lock_guard lock(stepLock_);
        const bool posted = postedStep_.has_value();
        postedStep_ = Step{text, fraction};
        // A Refresh is already queued and will show this newer step, so a second post would only
        // repeat it.
        if (posted) return;
    }
    if (OnWindowThreadNow()) {
        Refresh();
        return;
    }
    QMetaObject::invokeMethod(&context_, [this] { Refresh(); }, Qt::QueuedConnection);
}

void WindowThreadUi::Refresh() {
    if (!OnWindowThreadNow()) {
        OnWindowThread(&context_, [this] { Refresh(); });
        return;
    }
    std::optional<Step> step;
    {
        const std::lock_guard lock(stepLock_);
        // Taking the step empties postedStep_, so the next Progress posts a fresh Refresh.
        step.swap(postedStep_);
    }
    if (step) inner_.Progress(step->text, step->fraction);
    cancelled_ = inner_.CancelRequested();
}

}  // namespace tessera::gui

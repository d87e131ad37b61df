#pragma once
// The Ui a job on a worker thread talks to: each question goes to the window's Ui on the
// window's thread and the job waits for the answer; progress is posted without waiting (only
// the latest step is shown), and Cancel is read from a flag the window's thread keeps current.

#include <QObject>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "gui/ForwardingUi.h"

namespace tessera::gui {

class WindowThreadUi : public ForwardingUi {
public:
    explicit WindowThreadUi(Ui& window) : ForwardingUi(window) {}

    void Progress(const std::string& text, double fraction) override;
    bool CancelRequested() const override { return cancelled_; }

    // On the window's thread: shows the step still posted and reads the window's Cancel.
    void Refresh();

private:
    struct Step {
        std::string text;
        double fraction;
    };

    // Waits for the call on the window's thread.
    void Pass(const std::function<void()>& call) override;

    QObject context_;  // lives on the window's thread; posted steps die with it
    std::mutex stepLock_;
    std::optional<Step> postedStep_;
    std::atomic<bool> cancelled_ = false;
};

}  // namespace tessera::gui

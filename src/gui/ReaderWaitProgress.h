#pragma once
// A wait for an on-line reader or terminal that lasts beyond a moment is shown in a small
// window with Cancel; the window it belongs to keeps painting meanwhile.

#include <QPointer>
#include <chrono>
#include <optional>

#include "readers/LineWait.h"

class QProgressDialog;
class QWidget;

namespace tessera::gui {

class ReaderWaitProgress : public readers::LineWait {
public:
    explicit ReaderWaitProgress(QWidget* parent) : parent_(parent) {}
    ~ReaderWaitProgress() override;
    ReaderWaitProgress(const ReaderWaitProgress&) = delete;
    ReaderWaitProgress& operator=(const ReaderWaitProgress&) = delete;

    bool StillWaiting() override;
    void WaitEnded() override;

private:
    void Show();

    QWidget* parent_;
    std::optional<std::chrono::steady_clock::time_point> since_;
    QPointer<QProgressDialog> dialog_;
    std::optional<std::chrono::steady_clock::time_point> cancelled_;  // last given up
};

}  // namespace tessera::gui

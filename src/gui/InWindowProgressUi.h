#pragma once
// A Ui that shows a long run's progress inside the window that started it, and answers the
// run's cancel question from that window's Cancel; every other message goes on to the Ui
// the window was given.

#include <functional>

#include "gui/ForwardingUi.h"

namespace tessera::gui {

class InWindowProgressUi : public ForwardingUi {
public:
    using ShowProgress = std::function<void(const std::string& text, double fraction)>;

    InWindowProgressUi(Ui& inner, ShowProgress show, const bool& cancelled)
        : ForwardingUi(inner), show_(std::move(show)), cancelled_(cancelled) {}

    void Progress(const std::string& text, double fraction) override;
    bool CancelRequested() const override { return cancelled_; }

private:
    ShowProgress show_;
    const bool& cancelled_;
};

}  // namespace tessera::gui

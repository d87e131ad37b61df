#pragma once
// A Ui for one long run started from a window: its progress shows in a progress dialog of that
// window, whose Cancel (or Esc) asks the run to stop; every message goes on to the window's Ui,
// with the progress out of its way until the run goes on.

#include <QProgressDialog>
#include <memory>

#include "gui/ForwardingUi.h"

namespace tessera::gui {

class ProgressDialogUi : public ForwardingUi {
public:
    ProgressDialogUi(Ui& messages, QWidget* window);
    ~ProgressDialogUi() override;

    Answer MsgBox(const std::string& text, Buttons buttons, Icon icon,
                  const std::string& title) override;
    void Progress(const std::string& text, double fraction) override;
    bool CancelRequested() const override;

private:
    QProgressDialog& Dialog();

    QWidget* window_;
    std::unique_ptr<QProgressDialog> progress_;
    bool hiddenForMessage_ = false;
};

}  // namespace tessera::gui

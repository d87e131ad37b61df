#include "gui/ProgressDialogUi.h"

#include <QApplication>
#include <utility>

#include "base/Texts.h"
#include "gui/QtText.h"

namespace tessera::gui {
namespace {

constexpr int kSteps = 1000;
constexpr int kShowAfterMs = 300;

}  // namespace

ProgressDialogUi::ProgressDialogUi(Ui& messages, QWidget* window)
    : ForwardingUi(messages), window_(window) {}

ProgressDialogUi::~ProgressDialogUi() = default;

// Made at the first step, so a run refused before it starts never shows one.
QProgressDialog& ProgressDialogUi::Dialog() {
    if (!progress_) {
        progress_ =
            std::make_unique<QProgressDialog>(QString(), Q(Text(0, "Cancel")), 0, 0, window_);
        progress_->setObjectName("dlgProgress");
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(kShowAfterMs);
        progress_->setAutoReset(false);
        progress_->setValue(0);  // starts the clock after which it shows
    }
    return *progress_;
}

// A modal progress box left over a message would take its clicks.
Answer ProgressDialogUi::MsgBox(const std::string& text, Buttons buttons, Icon icon,
                                const std::string& title) {
    if (progress_ && progress_->isVisible()) {
        progress_->hide();
        hiddenForMessage_ = true;
    } else if (!hiddenForMessage_) {
        // A box not shown yet would show itself over the message once its wait is over, and
        // take the keys from it; the run's next step makes a new one.
        progress_.reset();
    }
    return inner_.MsgBox(text, buttons, icon, title);
}

void ProgressDialogUi::Progress(const std::string& text, double fraction) {
    QProgressDialog& progress = Dialog();
    if (std::exchange(hiddenForMessage_, false)) progress.show();
    progress.setLabelText(Q(text));
    if (fraction < 0) {
        progress.setMaximum(0);
    } else {
        progress.setMaximum(kSteps);
        progress.setValue(static_cast<int>(fraction * kSteps));
    }
    // The run stays on this thread: let the window repaint and Cancel be clicked.
    QApplication::processEvents();
}

bool ProgressDialogUi::CancelRequested() const {
    return (progress_ && progress_->wasCanceled()) || inner_.CancelRequested();
}

}  // namespace tessera::gui

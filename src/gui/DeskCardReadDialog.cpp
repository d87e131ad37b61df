/*
 * Gathers what a keyboard-wedge reader types while a desk wait runs, and hands that wait the
 * checks and the countdown display it polls. The done and cancelled checks read flags that
 * keyPressEvent and reject set. Between polls the caller pauses with PauseProcessingInput, whose
 * nested event loop lets keystrokes and Cancel arrive in the meantime.
 */
#include "gui/DeskCardReadDialog.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "desk/DeskCardRead.h"
#include "gui/QtText.h"

namespace tessera::gui {

DeskCardReadDialog::DeskCardReadDialog(QWidget* parent)
    : QDialog(parent), left_(new QLabel(this)) {
    setObjectName("frmDeskCardRead");
    setWindowTitle(Q(DeskReadTitle()));
    setModal(true);
    left_->setObjectName("lblSecondsLeft");
    auto* cancel = new QPushButton(Q(Text(0, "Cancel")), this);
    cancel->setObjectName("cmdCancel");
    // The keystrokes, Enter among them, belong to the reader, not to the button.
    cancel->setFocusPolicy(Qt::NoFocus);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &DeskCardReadDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Q(Text(0, "Present the card to the reader")), this));
    layout->addWidget(left_);
    layout->addWidget(cancel);
}

void DeskCardReadDialog::PauseProcessingInput(DeskMilliseconds pause) {
    QEventLoop loop;
    // The loop is the timer's context, so the quit goes to this loop only, and exec returns once
    // the pause has passed.
    QTimer::singleShot(pause, &loop, &QEventLoop::quit);
    loop.exec();
}

// QDialog::reject is not called, so Cancel only raises the flag and the window stays open until
// the polling wait notices it.
void DeskCardReadDialog::reject() { cancelled_ = true; }

void DeskCardReadDialog::keyPressEvent(QKeyEvent* event) {
    // What follows Enter is not part of the card.
    if (entered_) return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        entered_ = true;
    } else if (event->key() == Qt::Key_Escape) {
        // The base keyPressEvent is not called for any key, so Esc only raises the flag, like
        // Cancel.
        cancelled_ = true;
    } else {
        // Keys with no text, such as Shift, add nothing.
        typed_ += event->text();
    }
}

PollingWait DeskCardReadDialog::Waiting() {
    PollingWait wait;
    // These checks capture this, so the wait must not outlive the dialog.
    wait.done = [this] { return entered_; };
    wait.cancelled = [this] { return cancelled_; };
    wait.showLeft = [this](int seconds) {
        left_->setText(Q(std::to_string(seconds) + Text(0, " seconds left")));
    };
    return wait;
}

}  // namespace tessera::gui

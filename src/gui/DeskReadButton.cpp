/*
 * Makes a credential dialog's Read button start a desk read or cancel the one under way. A shared
 * ReadState lives in the click handler, so a second click during a read raises the cancel flag
 * instead of starting another read. ReadCredentialValue polls that flag through the hooks and
 * reports progress in the value field and the button caption. Its pauses run nested event loops,
 * which lets that second click be handled.
 */
#include "gui/DeskReadButton.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "base/Texts.h"
#include "desk/DeskRead.h"
#include "gui/QtText.h"

namespace tessera::gui {
namespace {

struct ReadState {
    bool reading = false;
    bool cancelled = false;
};

// The window keeps processing input (Cancel among it) while the wait pauses.
void PauseProcessingInput(DeskMilliseconds pause) {
    QEventLoop loop;
    QTimer::singleShot(pause, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

void ConnectDeskRead(QPushButton& button, QLineEdit& value, const clsFacility& facility, Ui& ui,
                     std::int32_t CredType) {
    if (!IsReadAtDesk(CredType)) return;
    button.setEnabled(true);
    auto state = std::make_shared<ReadState>();
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [state, button = &button, value = &value, &facility, &ui, CredType] {
                         if (state->reading) {
                             state->cancelled = true;
                             return;
                         }
                         *state = {true, false};
                         const QString before = value->text();
                         DeskReadHooks hooks;
                         hooks.showValue = [value](const std::string& text) {
                             value->setText(Q(text));
                         };
                         hooks.waiting = [button](bool waiting) {
                             button->setText(Q(Text(0, waiting ? "Cancel" : "&Read")));
                         };
                         hooks.cancelled = [state] { return state->cancelled; };
                         hooks.clock.pause = PauseProcessingInput;
                         const auto read = ReadCredentialValue(facility, ui, CredType, hooks);
                         // With no value read, whether failed or cancelled, the field goes back to
                         // its text from before the read, replacing any countdown that showValue
                         // put there.
                         value->setText(read ? Q(*read) : before);
                         state->reading = false;
                     });
}

}  // namespace tessera::gui

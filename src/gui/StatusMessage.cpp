/*
 * Turns a store status into true, or into false after a critical message box with its error text.
 */
#include "gui/StatusMessage.h"

#include "base/Texts.h"

namespace tessera::gui {

bool Succeeded(Status status, Ui& ui) {
    if (status == kSuccess) return true;
    ui.Message(ErrorText(status), Text(0, "Operation Failed"), Icon::Critical);
    return false;
}

}  // namespace tessera::gui

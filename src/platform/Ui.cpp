/*
 * Message is an OK-only MsgBox; IsQuestion counts every button set except OK.
 */
#include "platform/Ui.h"

namespace tessera {

void Ui::Message(const std::string& text, const std::string& title, Icon icon) {
    MsgBox(text, Buttons::OK, icon, title);
}

bool IsQuestion(Buttons buttons) { return buttons != Buttons::OK; }

}  // namespace tessera

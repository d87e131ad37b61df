#include "gui/InWindowProgressUi.h"

#include <QApplication>

namespace tessera::gui {

void InWindowProgressUi::Progress(const std::string& text, double fraction) {
    show_(text, fraction);
    // The run stays on this thread: let the window repaint and its Cancel be clicked.
    QApplication::processEvents();
}

}  // namespace tessera::gui

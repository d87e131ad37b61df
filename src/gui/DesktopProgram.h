#pragma once
// The desktop program from start to end: one copy per root, start-up, login, the start-up
// window or the last facility, the main window, and the facility stored again at the end.

class QApplication;

namespace tessera::gui {

int RunDesktopProgram(QApplication& application);

}  // namespace tessera::gui

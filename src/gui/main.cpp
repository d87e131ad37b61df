// tessera-gui: the desktop program of Corvane Tessera.

#include <QApplication>

#include "gui/CommandLine.h"
#include "gui/DesktopProgram.h"

int main(int argc, char** argv) {
    tessera::gui::NameProgram();
    // Some command lines are answered before any QApplication exists; a returned status becomes
    // the exit code.
    if (const auto status = tessera::gui::AnswerWithoutWindows(argc, argv)) return *status;
    QApplication application(argc, argv);
    return tessera::gui::RunDesktopProgram(application);
}

// tessera-gui: the desktop program of Corvane Tessera.

#include <QApplication>

#include "base/Version.h"
#include "gui/DesktopProgram.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Corvane");
    QApplication::setApplicationName("Corvane Tessera");
    QApplication::setApplicationVersion(tessera::kProgramVersion);
    return tessera::gui::RunDesktopProgram(application);
}

// tessera-gui: the desktop program of Corvane Tessera.

#include <QApplication>

#include "gui/DesktopProgram.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Corvane");
    QApplication::setApplicationName("Corvane Tessera");
    return tessera::gui::RunDesktopProgram(application);
}

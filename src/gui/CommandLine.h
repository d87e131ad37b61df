#pragma once
// The desktop program's options. --help and --version are answered before the windowed
// application starts, so they need no display.

#include <filesystem>
#include <optional>

class QCoreApplication;

namespace tessera::gui {

// Names the program, its maker and its version for Qt (settings, --version).
void NameProgram();

// Prints the help or the version and gives the exit status when asked for them; nullopt when
// the program goes on to its windows.
std::optional<int> AnswerWithoutWindows(int argc, char** argv);

// The root the program works in: --root, else the environment's or the default one. An
// unknown option ends the program with its message.
std::filesystem::path RootFromCommandLine(const QCoreApplication& application);

}  // namespace tessera::gui

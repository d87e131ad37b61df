#pragma once
// Setting up an installation's root: folders, settings, language, master facility file, the
// account store with the installed manager, and the desk card reader's Default.hwg.

#include <string>
#include <vector>

#include "base/Facility.h"
#include "platform/SiblingProgram.h"
#include "platform/Ui.h"

namespace tessera {

// Makes sure the root and its working folders exist.
void EnsureInstallationFolders(const RootPaths& paths);

// Creates whatever is missing of what the program's installer lays down (folders, settings,
// language, the desk reader's Default.hwg, the account store with the installed manager, and
// the demo facility's backup when the shipped files hold one) and returns what it created;
// never changes what exists. Throws when something cannot be written.
std::vector<std::string> InstallProgramFiles(
    const clsFacility& facility, const std::filesystem::path& shipped = ShippedFolder());

// InstallProgramFiles and the master facility file.
std::vector<std::string> Install(const clsFacility& facility,
                                 const std::filesystem::path& shipped = ShippedFolder());

enum class RootReadiness { Ready, NewlySetUp, CannotContinue };

// A root that has neither an account store nor a master facility file was never set up (a new
// user's first run of the desktop program): offers to set it up. CannotContinue when the account
// store is still missing; the person was told why.
RootReadiness SetUpNewRoot(const clsFacility& facility, Ui& ui);

}  // namespace tessera

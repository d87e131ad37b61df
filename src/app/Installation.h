#pragma once
// Setting up an installation's root: folders, settings, language, master facility file, the
// account store with the installed manager, and the desk card reader's Default.hwg.

#include <string>
#include <vector>

#include "base/Facility.h"

namespace tessera {

// Makes sure the root and its working folders exist.
void EnsureInstallationFolders(const RootPaths& paths);

// Creates whatever is missing and returns what it created; never changes what exists.
// Throws when something cannot be written.
std::vector<std::string> Install(const clsFacility& facility);

}  // namespace tessera

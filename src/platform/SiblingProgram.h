#pragma once
// Finds another of the project's programs: beside the running program when installed (all
// in one bin folder), else in its own folder of the build tree (build/src/<folder>/<name>).

#include <filesystem>
#include <string>

namespace tessera {

// The folder of the running program.
std::filesystem::path RunningFolder();
std::filesystem::path SiblingProgram(const std::string& name, const std::string& buildFolder);
// The same for a program running from runningFolder.
std::filesystem::path SiblingProgramOf(const std::filesystem::path& runningFolder,
                                       const std::string& name, const std::string& buildFolder);

// The folder of the files shipped with the programs (the guide, the demo facility): the
// installed share/corvane-tessera beside the bin folder, else the build tree's top folder.
std::filesystem::path ShippedFolder();
// The same for a program running from runningFolder.
std::filesystem::path ShippedFolderOf(const std::filesystem::path& runningFolder);

}  // namespace tessera

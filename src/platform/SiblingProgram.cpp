/*
 * Locates companion programs and shipped files relative to the folder of the running executable,
 * read from /proc/self/exe.
 */
#include "platform/SiblingProgram.h"

namespace tessera {

namespace fs = std::filesystem;

fs::path RunningFolder() {
    std::error_code error;
    // When the link cannot be read, the error is swallowed and the result is an empty path.
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

fs::path SiblingProgram(const std::string& name, const std::string& buildFolder) {
    return SiblingProgramOf(RunningFolder(), name, buildFolder);
}

fs::path SiblingProgramOf(const fs::path& runningFolder, const std::string& name,
                          const std::string& buildFolder) {
    std::error_code error;
    const fs::path beside = runningFolder / name;
    const fs::path built = runningFolder.parent_path() / buildFolder / name;
    // The path beside wins unless only the build-tree copy exists; when neither exists the answer
    // is still the path beside.
    return fs::exists(beside, error) || !fs::exists(built, error) ? beside : built;
}

fs::path ShippedFolder() { return ShippedFolderOf(RunningFolder()); }

fs::path ShippedFolderOf(const fs::path& runningFolder) {
    std::error_code error;
    const fs::path installed = runningFolder.parent_path() / "share" / "corvane-tessera";
    if (fs::exists(installed, error)) return installed;
    // A program of the build tree runs from build/src/<folder> or build/tests.
    for (fs::path folder = runningFolder; folder.has_relative_path();
         folder = folder.parent_path()) {
        // Walks up to the root, whose relative path is empty, and returns the first folder holding
        // CMakeCache.txt; without one, the installed path is returned even though it is missing.
        if (fs::exists(folder / "CMakeCache.txt", error)) return folder;
    }
    return installed;
}

}  // namespace tessera

#include "platform/SiblingProgram.h"

namespace tessera {

namespace fs = std::filesystem;

fs::path RunningFolder() {
    std::error_code error;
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
    return fs::exists(beside, error) || !fs::exists(built, error) ? beside : built;
}

}  // namespace tessera

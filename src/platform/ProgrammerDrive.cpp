/*
 * A nonempty setting decides alone: it gives its folder if that is a directory, else nothing, with
 * no fallback to the label. Otherwise the label's device link is resolved and compared with the
 * resolved source of each line of /proc/mounts; sources that are not paths fail to resolve and are
 * skipped.
 */
#include "platform/ProgrammerDrive.h"

#include <fstream>
#include <sstream>

namespace tessera {
namespace fs = std::filesystem;

std::optional<fs::path> FindProgrammerDrive(const std::string& programmerPathSetting) {
    std::error_code error;
    if (!programmerPathSetting.empty()) {
        if (fs::is_directory(programmerPathSetting, error)) return fs::path(programmerPathSetting);
        return std::nullopt;
    }
    const fs::path device = fs::canonical("/dev/disk/by-label/QUIP", error);
    if (error) return std::nullopt;
    std::ifstream mounts("/proc/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string source;
        std::string target;
        fields >> source >> target;
        if (fs::canonical(source, error) == device && !error) return fs::path(target);
    }
    return std::nullopt;
}

}  // namespace tessera

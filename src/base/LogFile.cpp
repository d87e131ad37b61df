#include "base/LogFile.h"

#include <cstdio>
#include <optional>

#include "platform/Files.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

constexpr long kLastLogNumber = 99999999;

std::string LogName(long number) {
    char name[32];
    std::snprintf(name, sizeof name, "%08ld.log", number);
    return name;
}

// The most recently modified file; among equal times the greatest name, so the choice
// does not depend on the order the folder lists its files in.
std::optional<fs::path> NewestFile(const fs::path& folder) {
    std::optional<fs::path> newest;
    fs::file_time_type newestTime;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const auto time = entry.last_write_time();
        if (!newest || time > newestTime || (time == newestTime && entry.path() > *newest)) {
            newest = entry.path();
            newestTime = time;
        }
    }
    return newest;
}

void StartNewLog(const fs::path& file) {
    WriteNewFile(file, std::string(kLogFileFirstLine) + "\n");
}

std::string ChooseFromExisting(const fs::path& folder) {
    while (const auto newest = NewestFile(folder)) {
        const std::string name = newest->filename().string();
        const std::string digits = name.substr(0, 8);
        const auto number = ParseInteger<std::uint32_t>(digits);
        if (!number || digits.size() < 8) {
            fs::remove(*newest);
            continue;
        }
        if (fs::file_size(*newest) == 0) return name;
        if (*number >= kLastLogNumber) {
            StartNewLog(folder / LogName(1));
            return LogName(1);
        }
        return LogName(*number + 1);
    }
    StartNewLog(folder / LogName(1));
    return LogName(1);
}

}  // namespace

std::string ChooseLogFile(const fs::path& logFolder) noexcept {
    std::string name = LogName(1);
    try {
        EnsureFolder(logFolder);
        name = ChooseFromExisting(logFolder);
        if (!fs::exists(logFolder / name)) WriteNewFile(logFolder / name, "");
    } catch (...) {
        // The program runs without a log rather than not at all.
    }
    return name;
}

}  // namespace tessera

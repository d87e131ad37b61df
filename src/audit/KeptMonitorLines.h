#pragma once
// The monitor's event lines that could not be stored, kept beside the events file: lines
// whose reader no door has (stored once a door has it again) and unreadable lines, which are
// marked so that they are kept but never read as events again. CR LF lines.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tessera {

// The event line of a kept line; nullopt for a line kept as unreadable.
std::optional<std::string_view> KeptEventLine(std::string_view kept);

class KeptMonitorLines {
public:
    // The lines the file holds now; none when it is missing. Throws when it cannot be read.
    explicit KeptMonitorLines(std::filesystem::path file);

    // Each adds a line the file does not hold yet (the same line is the same event) and says
    // whether it did. Keep takes an event line or a kept line read back, as it is.
    bool Keep(std::string line);
    bool KeepUnreadable(const std::string& line);
    // Replaces the file (temporary file, synced, renamed), or removes it when no line is kept.
    // Throws.
    void Save() const;
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::filesystem::path file_;
    std::vector<std::string> lines_;
    std::unordered_set<std::string> known_;
};

}  // namespace tessera

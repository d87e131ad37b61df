/*
 * Holds one kept file's lines in file order, with a set that turns a repeated line away; lines are
 * read once at construction, added through Keep or KeepUnreadable, and written back whole by Save.
 */
#include "audit/KeptMonitorLines.h"

#include "platform/Files.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

// No event line begins so: they begin with the connection kind.
constexpr std::string_view kUnreadableMark = "unreadable\t";

}  // namespace

std::optional<std::string_view> KeptEventLine(std::string_view kept) {
    if (kept.starts_with(kUnreadableMark)) return std::nullopt;
    return kept;
}

KeptMonitorLines::KeptMonitorLines(fs::path file) : file_(std::move(file)) {
    std::error_code error;
    // An error while checking counts as a missing file, which leaves no lines.
    if (!fs::exists(file_, error)) return;
    for (auto& line : Split(ReadWholeFile(file_), '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) Keep(std::move(line));
    }
}

bool KeptMonitorLines::Keep(std::string line) {
    // The set makes a second copy of a line, marked or not, count as already kept, so the vector
    // never holds it twice.
    if (!known_.insert(line).second) return false;
    lines_.push_back(std::move(line));
    return true;
}

bool KeptMonitorLines::KeepUnreadable(const std::string& line) {
    return Keep(std::string(kUnreadableMark) + line);
}

void KeptMonitorLines::Save() const {
    if (lines_.empty()) {
        fs::remove(file_);
        return;
    }
    std::string text;
    for (const auto& line : lines_) text += line + "\r\n";
    WriteFileAtomic(file_, text);
}

}  // namespace tessera

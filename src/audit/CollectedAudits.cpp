/*
 * Sets aside processed audit files in ExportPath/Collected/<facility prefix> and can return or
 * delete them. SetAsideCollected moves a file there. When the name is taken, an audit array or
 * monitor file is appended to the existing one, and any other file is renamed "n~name".
 * ReturnCollected strips that numbered mark and moves each file back under the same clash rules.
 * The audit array file returns to the root export folder and the others to the facility's export
 * path. ForgetCollected deletes every set-aside file of a facility number.
 */
#include "audit/CollectedAudits.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "audit/AuditFileNames.h"
#include "audit/MonitorFileNames.h"
#include "platform/Files.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

const std::string kLog = "CollectedAudits: ";
constexpr char kClashMark = '~';

// Files of event lines can be joined when a name is taken; others get a numbered name.
bool Joinable(const std::string& name, std::int32_t facilityNumber) {
    return name == AuditArrayFileName(facilityNumber) ||
           name == MonitorTakenFileName(facilityNumber);
}

// "2~name" back to "name".
std::string OriginalName(const std::string& name) {
    const auto mark = name.find(kClashMark);
    // The mark must follow one or more digits. "2~a.txt" gives "a.txt", while "~a.txt" and
    // "x2~a.txt" stay as they are.
    if (mark == std::string::npos || mark == 0 ||
        !std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(mark),
                     [](unsigned char c) { return std::isdigit(c); }))
        return name;
    return name.substr(mark + 1);
}

// The number leads, so that no collection takes the file for one of its own.
fs::path FreeName(const fs::path& folder, const std::string& name) {
    fs::path target = folder / name;
    // Numbering starts at 2: when "a.txt" and "2~a.txt" both exist, the file becomes "3~a.txt".
    for (int n = 2; fs::exists(target); ++n)
        target = folder / (std::to_string(n) + kClashMark + name);
    return target;
}

// Appends the lines of file to target and removes file; a line cut short stays apart.
bool Join(const fs::path& file, const fs::path& target) {
    try {
        const std::string existing = ReadWholeFile(target);
        // A line ending is added when the target's last line has none, so that line and the file's
        // first line stay separate.
        const std::string separator =
            existing.empty() || existing.back() == '\n' ? "" : "\r\n";
        AppendWhole(target, separator + ReadWholeFile(file));
    } catch (const std::exception&) {
        return false;
    }
    // The source is removed only after its text has been appended; a failed read or append leaves
    // both files as they were.
    fs::remove(file);
    return true;
}

// Moves file into folder under name; true when its contents arrived.
bool MoveInto(const fs::path& file, const fs::path& folder, const std::string& name,
              std::int32_t facilityNumber, fs::path& target) {
    target = folder / name;
    // Joining applies only to the audit array and monitor files of this facility number, and only
    // when the target already exists.
    if (fs::exists(target) && Joinable(name, facilityNumber)) return Join(file, target);
    target = FreeName(folder, name);
    std::error_code error;
    // A failed rename leaves the file where it was and is logged as not moved.
    fs::rename(file, target, error);
    return !error;
}

void Move(const clsFacility& facility, const fs::path& file, const fs::path& folder,
          const std::string& name, std::int32_t facilityNumber, const std::string& log) {
    fs::path target;
    if (MoveInto(file, folder, name, facilityNumber, target))
        facility.WriteLogEntry(log + file.string() + " Moved to " + target.string());
    else
        facility.WriteLogEntry(log + file.string() + " Not Moved to " + target.string());
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // Errors are ignored, so a missing folder yields no files.
    for (const auto& item : fs::directory_iterator(folder, error)) files.push_back(item.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

fs::path CollectedFolder(const clsFacility& facility, std::int32_t facilityNumber) {
    return facility.ExportPath() / "Collected" / FacilityPrefix(facilityNumber);
}

void SetAsideCollected(const clsFacility& facility, const fs::path& file,
                       const std::string& log) {
    const fs::path folder = CollectedFolder(facility, facility.FaciltyNumber);
    try {
        EnsureFolder(folder);
    } catch (const std::exception& error) {
        facility.WriteLogEntry(log + file.string() + " Not Moved: " + error.what());
        return;
    }
    Move(facility, file, folder, file.filename().string(), facility.FaciltyNumber, log);
}

void ForgetCollected(const clsFacility& facility, std::int32_t facilityNumber) {
    for (const auto& file : FilesIn(CollectedFolder(facility, facilityNumber))) {
        std::error_code error;
        // A failed removal is ignored, and the entry is logged regardless.
        fs::remove(file, error);
        facility.WriteLogEntry(kLog + file.string() + " Deleted");
    }
}

void ReturnCollected(const clsFacility& facility, std::int32_t facilityNumber) {
    for (const auto& file : FilesIn(CollectedFolder(facility, facilityNumber))) {
        const std::string name = OriginalName(file.filename().string());
        // The audit array file lives in the root's export folder whatever the setting.
        const fs::path folder = name == AuditArrayFileName(facilityNumber)
                                    ? facility.Paths().Export()
                                    : facility.ExportPath();
        // The same clash rules apply on the way back: joined when joinable, otherwise numbered
        // anew.
        Move(facility, file, folder, name, facilityNumber, kLog);
    }
}

}  // namespace tessera

/*
 * Replaces a set of files in a folder together. BeginStaging finishes or clears any earlier
 * staging and makes the staging folder, and files are then written into it. CommitStaging flushes
 * the file system, atomically writes a journal naming the files, and renames each one into the
 * folder. If the process stops after the journal is written, the next FinishStagedMove completes
 * the renames from it; without a journal, the staged files are discarded.
 */
#include "platform/StagedFiles.h"

#include <algorithm>

#include "platform/Files.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

constexpr const char* kJournalName = ".journal";

// Takes only lines ended by a newline, so a trailing fragment is ignored.
std::vector<std::string> JournalNames(const fs::path& journal) {
    const std::string text = ReadWholeFile(journal);
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        names.push_back(text.substr(start, end - start));
    return names;
}

// Files already moved are gone from the staging folder, so a second pass moves only the rest.
void MoveListed(const fs::path& folder, const std::vector<std::string>& names) {
    const fs::path staging = StagingFolder(folder);
    for (const auto& name : names) {
        if (fs::exists(staging / name)) fs::rename(staging / name, folder / name);
    }
}

}  // namespace

fs::path StagingFolder(const fs::path& folder) { return folder / kStagingFolderName; }

bool FinishStagedMove(const fs::path& folder) noexcept {
    const fs::path staging = StagingFolder(folder);
    std::error_code error;
    if (!fs::exists(staging, error)) return true;
    try {
        const fs::path journal = staging / kJournalName;
        // Any throw, including one from exists() or a rename, leaves the staging folder in place
        // and answers false.
        if (fs::exists(journal)) MoveListed(folder, JournalNames(journal));
    } catch (const std::exception&) {
        return false;
    }
    // Also reached when there is no journal, which discards files that were never committed.
    fs::remove_all(staging, error);
    return !error;
}

fs::path BeginStaging(const fs::path& folder) {
    if (!FinishStagedMove(folder))
        throw fs::filesystem_error("cannot finish the staged move", StagingFolder(folder),
                                   std::make_error_code(std::errc::io_error));
    EnsureFolder(StagingFolder(folder));
    return StagingFolder(folder);
}

void WriteSetFile(const fs::path& file, std::string_view contents) {
    // Files inside the staging folder need no temporary of their own, since the journal decides
    // whether the set is moved.
    if (file.parent_path().filename() == kStagingFolderName)
        WriteNewFile(file, contents);
    else
        WriteFileAtomic(file, contents);
}

std::vector<std::string> WriteStagingJournal(const fs::path& folder, const std::string& last) {
    // One flush for the whole set costs far less than one per file.
    SyncFileSystemOf(StagingFolder(folder));
    std::vector<std::string> names;
    bool hasLast = false;
    for (const auto& item : fs::directory_iterator(StagingFolder(folder))) {
        const std::string name = item.path().filename().string();
        // The file named last is kept out of the sort and appended, so it is renamed after every
        // other file; the journal itself is never listed.
        if (name == last)
            hasLast = true;
        else if (name != kJournalName)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    if (hasLast) names.push_back(last);
    std::string text;
    for (const auto& name : names) text += name + "\n";
    WriteFileAtomic(StagingFolder(folder) / kJournalName, text);
    return names;
}

bool CommitStaging(const fs::path& folder, const std::string& last) {
    try {
        WriteStagingJournal(folder, last);
    } catch (const std::exception&) {
        return false;
    }
    return FinishStagedMove(folder);
}

}  // namespace tessera

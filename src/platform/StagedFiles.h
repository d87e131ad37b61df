#pragma once
// A set of files replaced as a whole: written into a staging folder inside the target folder
// (same file system), then moved in under a synced journal, so a crash leaves either the old
// set or one the next caller completes, never a mix.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

inline constexpr const char* kStagingFolderName = ".staging";

std::filesystem::path StagingFolder(const std::filesystem::path& folder);
// Completes a move an interrupted commit left behind (its journal exists) and clears any staging
// folder, so a set staged without a journal is dropped. False when a move failed.
bool FinishStagedMove(const std::filesystem::path& folder) noexcept;
// Finishes what an earlier run left, then gives an empty staging folder. Throws on failure.
std::filesystem::path BeginStaging(const std::filesystem::path& folder);
// Writes one file of a set: plainly inside a staging folder, whose files the journal's writing
// syncs all at once, and atomically anywhere else.
void WriteSetFile(const std::filesystem::path& file, std::string_view contents);
// Syncs the staged files, then writes and syncs the journal naming every staged file, `last` at the end; returns the names.
std::vector<std::string> WriteStagingJournal(const std::filesystem::path& folder,
                                             const std::string& last);
// The journal, then the moves. False when a move failed (the next FinishStagedMove retries).
bool CommitStaging(const std::filesystem::path& folder, const std::string& last);

}  // namespace tessera

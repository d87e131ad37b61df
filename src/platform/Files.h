#pragma once
// File primitives. Files we create are 0600 and folders 0700; a replaced file is written to
// a temporary file, synced and renamed over the old one, so a crash leaves one whole version.
// Failures throw std::system_error naming the path.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

void WriteFileAtomic(const std::filesystem::path& file, std::string_view contents);
// Copies source through a synced temporary file beside target that check() (when given) may
// refuse by throwing; only then is target replaced. A failure leaves target as it was. Throws.
void CopyFileAtomic(const std::filesystem::path& source, const std::filesystem::path& target,
                    const std::function<void(const std::filesystem::path&)>& check = {});
// Flushes every written file of the folder's file system to the disk at once. Throws.
void SyncFileSystemOf(const std::filesystem::path& folder);
// Creates or truncates the file in place (0600 when new).
void WriteNewFile(const std::filesystem::path& file, std::string_view contents);
// Appends to a file that must already exist; returns false when that fails.
bool AppendToExistingFile(const std::filesystem::path& file, std::string_view contents) noexcept;
// Appends all of contents, synced, creating the file (0600) when missing; when a write fails
// the file is cut back to what it held, so that no line is left half written. Throws.
void AppendWhole(const std::filesystem::path& file, std::string_view contents);
std::string ReadWholeFile(const std::filesystem::path& file);

// What changes when a file is written or replaced: its identity, size and modification time.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// nullopt when the file cannot be looked at.
std::optional<FileStamp> StampOf(const std::filesystem::path& file);
// Creates the folder and its missing parents (0700).
void EnsureFolder(const std::filesystem::path& folder);

}  // namespace tessera

#pragma once
// File primitives. Files we create are 0600 and folders 0700; a replaced file is written to
// a temporary file, synced and renamed over the old one, so a crash leaves one whole version.
// Failures throw std::system_error naming the path.

#include <filesystem>
#include <string>
#include <string_view>

namespace tessera {

void WriteFileAtomic(const std::filesystem::path& file, std::string_view contents);
// Creates or truncates the file in place (0600 when new).
void WriteNewFile(const std::filesystem::path& file, std::string_view contents);
// Appends to a file that must already exist; returns false when that fails.
bool AppendToExistingFile(const std::filesystem::path& file, std::string_view contents) noexcept;
std::string ReadWholeFile(const std::filesystem::path& file);
// Creates the folder and its missing parents (0700).
void EnsureFolder(const std::filesystem::path& folder);

}  // namespace tessera

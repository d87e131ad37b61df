#pragma once
// What the import dialog shows of a file before importing it: its first characters, and its
// first records split exactly as the import will split them.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

struct ImportLayout;

// The decoded text of a file's start, whole lines enough to preview its first records; nullopt
// when the file cannot be read.
std::optional<std::string> ReadImportFileStart(const std::filesystem::path& file);

// The first records after the layout's lines to skip, each split into its fields.
std::vector<std::vector<std::string>> PreviewRecords(std::string contents,
                                                     const ImportLayout& layout, std::size_t count);

}  // namespace tessera

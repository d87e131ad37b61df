#pragma once
// The style sheets and scripts that every report page links, written into the reports folder.

#include <filesystem>
#include <string>

namespace tessera {

struct TableStyle {
    int ContentFontSize = 12;
    int ColumnTitleSize = 14;
    std::string TableBgColor = "white";
    std::string TitleBgColor = "buttonface";
};

// Writes each support file that is missing; existing ones are kept. Throws std::system_error.
void WriteMissingSupportFiles(const std::filesystem::path& folder, const TableStyle& style);

}  // namespace tessera

#pragma once
// The fixed reports of the Reports and Audits menus: title, file base name and query.

#include <string>
#include <vector>

namespace tessera {

struct ReportDefinition {
    int Number = 0;
    std::string Title;
    // The page file's base name; the title where the catalogue gives none.
    std::string FileBase;
    const char* Query = "";
};

inline constexpr int kReportCount = 11;

// Reports 0 to 10 in number order, titles in the loaded language.
std::vector<ReportDefinition> ReportCatalogue();
// Any number outside 0 to 10 gives the people count report.
ReportDefinition FindReport(int ReportNumber);

}  // namespace tessera

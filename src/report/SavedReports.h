#pragma once
// The reports saved in the reports folder, one entry per report: its first page, title, date
// and number of pages.

#include <filesystem>
#include <string>
#include <vector>


namespace tessera {

struct SavedReport {
    std::filesystem::path firstPage;
    std::string title;  // the page title, or the file name when the page has none
    std::filesystem::file_time_type written;
    std::size_t pages = 1;
};

// The reports newest first; further pages ("Name_2.htm", ...) count with their first page.
std::vector<SavedReport> SavedReports(const std::filesystem::path& folder);

}  // namespace tessera

#pragma once
// clsHtmlFile: writes one report as static HTML pages of at most RowsPerPage rows each, with a
// sortable table, a summary line and links between the pages, then shows the first page.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Facility.h"
#include "platform/Ui.h"
#include "report/HtmlPage.h"
#include "report/ReportRowSource.h"

namespace tessera {

class clsHtmlFile {
public:
    // The facility gives the log and today's date.
    clsHtmlFile(const clsFacility& facility, Ui& ui) : facility_(facility), ui_(ui) {}

    std::filesystem::path setReportDirectory;
    std::int16_t Table_Content_FontSize = 12;
    std::string Title_bgcolor = "buttonface";
    std::string Table_bgcolor = "white";
    std::int16_t Col_Title_Size = 14;
    std::int16_t Title_Size = 4;

    // Writes every page (always at least one) and the missing support files, then shows the
    // first page. Each page is written as soon as its rows are read, so only one page is held.
    // The note is written on single-page reports only. False, after telling the person, when a
    // file cannot be written.
    bool HtmlReport(const std::string& FileBase, const std::string& Title, std::size_t RowsPerPage,
                    const std::vector<std::string>& Headers, ReportRowSource& Rows,
                    const std::string& Note = "");
    bool HtmlReport(const std::string& FileBase, const std::string& Title, std::size_t RowsPerPage,
                    const std::vector<std::string>& Headers, const std::vector<ReportRow>& Rows,
                    const std::string& Note = "");

    // The full path of a page file in the reports folder.
    std::filesystem::path PrintFilename(const std::string& FileName) const {
        return setReportDirectory / FileName;
    }

private:
    void Log(std::vector<std::string> messages) const;
    // Throws std::system_error when a file cannot be written.
    void WritePages(const std::string& FileBase, const std::string& Title, std::size_t RowsPerPage,
                    const std::vector<std::string>& Headers, ReportRowSource& Rows,
                    const std::string& Note);

    const clsFacility& facility_;
    Ui& ui_;
};

// Shows a report page in the browser, or tells the person there is none.
void ShowReportPage(Ui& ui, const std::filesystem::path& page);

}  // namespace tessera

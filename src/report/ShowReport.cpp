/*
 * Showreport turns one report number into HTML pages. The blank report writes a page with no
 * headers and no rows. Any other number is looked up in the catalogue, and clsReportArrMaker
 * streams the query's rows into a callback. That callback translates the field names into headers
 * and writes the pages through WriteReport while the rows are read. The returned status then
 * decides between the first page's path and a message to the person.
 */
#include "report/ShowReport.h"

#include "base/Texts.h"
#include "report/ColumnTitles.h"
#include "report/HtmlFile.h"
#include "report/ReportArrMaker.h"
#include "report/ReportCatalogue.h"

namespace tessera {
namespace {

std::optional<std::filesystem::path> WriteReport(const clsFacility& facility, Ui& ui,
                                                 const std::string& fileBase,
                                                 const std::string& title,
                                                 const std::vector<std::string>& headers,
                                                 ReportRowSource& rows) {
    clsHtmlFile writer(facility, ui);
    // All styling is set on the writer before HtmlReport, which writes the pages with it.
    writer.setReportDirectory = facility.Paths().Reports();
    writer.Title_Size = 4;
    writer.Col_Title_Size = 14;
    writer.Title_bgcolor = "lightblue";
    writer.Table_Content_FontSize = 12;
    facility.WriteLogEntry("Showreport - Make Html Report");
    // Rows are split into pages of kReportRowsPerPage; a failed write ends with nullopt.
    if (!writer.HtmlReport(fileBase, title, kReportRowsPerPage, headers, rows)) return std::nullopt;
    // Only the first page's path is returned, whatever the number of pages.
    return writer.PrintFilename(PageFileName(fileBase, 1));
}

}  // namespace

std::optional<std::filesystem::path> Showreport(const clsFacility& facility,
                                                clsDBConnection& connection, Ui& ui,
                                                int ReportNumber) {
    facility.WriteLogEntry("Showreport - fill two source arrays");
    if (ReportNumber == kBlankReport) {
        const std::vector<ReportRow> none;
        RowsInMemory rows(none);
        return WriteReport(facility, ui, "blank", Text(0, "Select the Report to be Viewed"), {},
                           rows);
    }
    const ReportDefinition report = FindReport(ReportNumber);
    facility.WriteLogEntry("Showreport - GetReportData");
    clsReportArrMaker maker(connection);
    // Stays nullopt unless the callback runs and its write succeeds.
    std::optional<std::filesystem::path> page;
    // The pages are written while the query is read, so that no report is held whole.
    const Status status = maker.ReadReport(
        ReportNumber, [&](const std::vector<std::string>& fields, ReportRowSource& rows) {
            std::vector<std::string> headers = fields;
            TranslateHeaders(headers);
            page = WriteReport(facility, ui, report.FileBase, report.Title, headers, rows);
        });
    // Status 0 means the query found nothing, which is told apart from a failure.
    if (status == 0) {
        ui.Message(Text(0, "No information found for report"), report.Title);
        return std::nullopt;
    }
    if (status != kSuccess) {
        ui.Message(ErrorText(status), report.Title, Icon::Critical);
        return std::nullopt;
    }
    // On kSuccess this is still nullopt when writing the pages failed inside the callback.
    return page;
}

}  // namespace tessera

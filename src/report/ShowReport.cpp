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
                                                 const std::string& title, const ReportData& data) {
    clsHtmlFile writer(facility, ui);
    writer.setReportDirectory = facility.Paths().Reports();
    writer.Title_Size = 4;
    writer.Col_Title_Size = 14;
    writer.Title_bgcolor = "lightblue";
    writer.Table_Content_FontSize = 12;
    facility.WriteLogEntry("Showreport - Make Html Report");
    if (!writer.HtmlReport(fileBase, title, kReportRowsPerPage, data.Headers, data.Rows))
        return std::nullopt;
    return writer.PrintFilename(PageFileName(fileBase, 1));
}

}  // namespace

std::optional<std::filesystem::path> Showreport(const clsFacility& facility,
                                                clsDBConnection& connection, Ui& ui,
                                                int ReportNumber) {
    facility.WriteLogEntry("Showreport - fill two source arrays");
    if (ReportNumber == kBlankReport)
        return WriteReport(facility, ui, "blank", Text(0, "Select the Report to be Viewed"), {});
    const ReportDefinition report = FindReport(ReportNumber);
    facility.WriteLogEntry("Showreport - GetReportData");
    clsReportArrMaker maker;
    maker.SetDBConnection(connection);
    ReportData data;
    const Status status = maker.GetReportData(ReportNumber, data);
    if (status == 0) {
        ui.Message(Text(0, "No information found for report"), report.Title);
        return std::nullopt;
    }
    if (status != kSuccess) {
        ui.Message(ErrorText(status), report.Title, Icon::Critical);
        return std::nullopt;
    }
    TranslateHeaders(data.Headers);
    return WriteReport(facility, ui, report.FileBase, report.Title, data);
}

}  // namespace tessera

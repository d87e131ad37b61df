#include "report/HtmlFile.h"

#include <algorithm>
#include <system_error>

#include "base/Texts.h"
#include "platform/Files.h"
#include "report/ReportSupportFiles.h"

namespace tessera {

void clsHtmlFile::Log(const std::string& message) const {
    facility_.WriteLogEntry("clsHtmlFile.HtmlReport: " + message);
}

bool clsHtmlFile::HtmlReport(const std::string& FileBase, const std::string& Title,
                             std::size_t RowsPerPage, const std::vector<std::string>& Headers,
                             const std::vector<ReportRow>& Rows, const std::string& Note) {
    try {
        WritePages(FileBase, Title, std::max<std::size_t>(RowsPerPage, 1), Headers, Rows, Note);
    } catch (const std::system_error&) {
        ui_.Message(Text(0, "Report File Could Not Be Opened") + "\r\n" +
                        Text(0, "Check Write Privileges For Directory: ") +
                        setReportDirectory.string() + "\r\n",
                    Text(0, "File Open Error"), Icon::Critical);
        return false;
    }
    ShowReportPage(ui_, PrintFilename(PageFileName(FileBase, 1)));
    return true;
}

void clsHtmlFile::WritePages(const std::string& FileBase, const std::string& Title,
                             std::size_t RowsPerPage, const std::vector<std::string>& Headers,
                             const std::vector<ReportRow>& Rows, const std::string& Note) {
    Log("Getting ReportPath ");
    Log("Checking Report Directory");
    EnsureFolder(setReportDirectory);
    Log("Checking Script Files");
    Log("Getting Table Style");
    Log("Adding Table Sort");
    WriteMissingSupportFiles(
        setReportDirectory, {Table_Content_FontSize, Col_Title_Size, Table_bgcolor, Title_bgcolor});
    const std::size_t pages =
        std::max<std::size_t>(1, (Rows.size() + RowsPerPage - 1) / RowsPerPage);
    const std::string created = ShortDate(facility_.GetClock().Now());
    const PageNavigation navigation(FileBase, pages);
    for (std::size_t n = 1; n <= pages; ++n) {
        const auto file = PrintFilename(PageFileName(FileBase, n));
        Log("Opening " + file.string() + " for output");
        Log("Writing " + file.string() + " ---- Title");
        std::string page = PageHead(Title) + PageTitle(Title, Title_Size) +
                           SummaryTable(Rows.size(), created) + Rule();
        Log("Writing " + file.string() + " ---- Report Body");
        const std::size_t first = (n - 1) * RowsPerPage;
        AppendTable(page, Headers, Rows, first, std::min(Rows.size(), first + RowsPerPage),
                    Table_bgcolor);
        if (pages == 1) {
            if (!Note.empty()) page += NoteTable(Note);
        } else {
            page += navigation.For(n);
        }
        page += PageEnd();
        Log("Finalizing " + file.string());
        WriteNewFile(file, page);
    }
}

void ShowReportPage(Ui& ui, const std::filesystem::path& page) {
    if (ui.ShowDocument(page)) return;
    ui.Message(Text(0, "No default browser found, unable to display report."),
               Text(0, "Operation Failed"), Icon::Exclamation);
}

}  // namespace tessera

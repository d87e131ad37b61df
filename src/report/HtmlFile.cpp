/*
 * Writes one report as numbered HTML pages in the report directory and then opens the first page.
 * HtmlReport wraps in-memory rows in RowsInMemory so both overloads share one path into
 * WritePages. WritePages ensures the folder and support files, counts the rows, and builds each
 * page from a shared opening, a table of up to RowsPerPage rows, and either the note or the page
 * links. A std::system_error from any write ends the report with a message to the person.
 */
#include "report/HtmlFile.h"

#include <algorithm>
#include <system_error>

#include "base/Texts.h"
#include "platform/Files.h"
#include "report/ReportSupportFiles.h"

namespace tessera {
void clsHtmlFile::Log(std::vector<std::string> messages) const {
    // messages is taken by value, so the prefix is added to a local copy.
    for (auto& message : messages) message.insert(0, "clsHtmlFile.HtmlReport: ");
    facility_.WriteLogEntries(messages);
}

bool clsHtmlFile::HtmlReport(const std::string& FileBase, const std::string& Title,
                             std::size_t RowsPerPage, const std::vector<std::string>& Headers,
                             const std::vector<ReportRow>& Rows, const std::string& Note) {
    RowsInMemory source(Rows);
    return HtmlReport(FileBase, Title, RowsPerPage, Headers, source, Note);
}

bool clsHtmlFile::HtmlReport(const std::string& FileBase, const std::string& Title,
                             std::size_t RowsPerPage, const std::vector<std::string>& Headers,
                             ReportRowSource& Rows, const std::string& Note) {
    try {
        // A RowsPerPage of 0 is raised to 1, which keeps the page count's division from dividing
        // by zero.
        WritePages(FileBase, Title, std::max<std::size_t>(RowsPerPage, 1), Headers, Rows, Note);
    } catch (const std::system_error&) {
        ui_.Message(Text(0, "Report File Could Not Be Opened") + "\r\n" +
                        Text(0, "Check Write Privileges For Directory: ") +
                        setReportDirectory.string() + "\r\n",
                    Text(0, "File Open Error"), Icon::Critical);
        return false;
    }
    // Reached only when every page was written; the first page is always base.htm.
    ShowReportPage(ui_, PrintFilename(PageFileName(FileBase, 1)));
    return true;
}

void clsHtmlFile::WritePages(const std::string& FileBase, const std::string& Title,
                             std::size_t RowsPerPage, const std::vector<std::string>& Headers,
                             ReportRowSource& Rows, const std::string& Note) {
    Log({"Getting ReportPath ", "Checking Report Directory"});
    EnsureFolder(setReportDirectory);
    Log({"Checking Script Files", "Getting Table Style", "Adding Table Sort"});
    WriteMissingSupportFiles(
        setReportDirectory, {Table_Content_FontSize, Col_Title_Size, Table_bgcolor, Title_bgcolor});
    const std::size_t total = Rows.Count();
    // Rounds up: 45 rows at 20 per page give (45 + 19) / 20 = 3 pages; 0 rows give 0, raised to 1,
    // so an empty report still gets one page.
    const std::size_t pages = std::max<std::size_t>(1, (total + RowsPerPage - 1) / RowsPerPage);
    // Every page opens alike up to its table.
    const std::string opening = PageHead(Title) + PageTitle(Title, Title_Size) +
                                SummaryTable(total, ShortDate(facility_.GetClock().Now())) + Rule();
    const PageNavigation navigation(FileBase, pages);
    std::string page;
    // One row object is reused for every Next call.
    ReportRow row;
    for (std::size_t n = 1; n <= pages; ++n) {
        const std::string file = PrintFilename(PageFileName(FileBase, n)).string();
        page = opening;
        AppendTableStart(page, Headers, Table_bgcolor);
        // The loop stops when the source runs out, so the last page may be short; rows past pages
        // times RowsPerPage are never read.
        for (std::size_t i = 0; i < RowsPerPage && Rows.Next(row); ++i) AppendRow(page, row);
        AppendTableEnd(page);
        // A single page gets the note instead of links; a page of a longer report gets the links
        // and no note.
        if (pages == 1) {
            if (!Note.empty()) page += NoteTable(Note);
        } else {
            page += navigation.For(n);
        }
        page += PageEnd();
        // One append for the page's steps: a report of many pages would spend more on its log
        // than on its pages.
        Log({"Opening " + file + " for output", "Writing " + file + " ---- Title",
             "Writing " + file + " ---- Report Body", "Finalizing " + file});
        WriteNewFile(file, page);
    }
}

// The status line is set first; the message appears only when ShowDocument returns false.
void ShowReportPage(Ui& ui, const std::filesystem::path& page) {
    ui.ShowStatus(Text(0, "Report written: ") + page.string());
    if (ui.ShowDocument(page)) return;
    ui.Message(Text(0, "No default browser found, unable to display report."),
               Text(0, "Operation Failed"), Icon::Exclamation);
}

}  // namespace tessera

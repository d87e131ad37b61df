/*
 * Checks the report catalogue and Showreport, which runs a report, writes its pages and stylesheet
 * to the Reports folder under the test root, asks the UI to open the first page and returns that
 * page's path. A report with no rows or a failed query shows a message instead, creates no folder
 * and returns nullopt. The blank report writes an empty page without a query.
 */
#include "ReportFixture.h"
#include "report/ReportCatalogue.h"
#include "report/ShowReport.h"

namespace tessera::test {
namespace {

namespace fs = std::filesystem;

class ShowReportTest : public ReportFixture {
protected:
    std::string Page(const std::string& name) { return root.Read(fs::path("Reports") / name); }
};

// Report numbers are the catalogue positions 0 to 10; a number outside it gets a generic title.
TEST(ReportCatalogue, ElevenReportsWithTitlesAndFileNames) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"User Detail", "User Detail"},
        {"Door Detail", "Door Detail"},
        {"Audits By Door/Date", "AuditsDoorDate"},
        {"Audits By Door/User", "AuditsDoorUser"},
        {"Audits By User/Date", "AuditsUserDate"},
        {"Holidays by Door", "Holidays by Door"},
        {"AutoUnlocks by Door", "AutoUnlocks by Door"},
        {"Access by User", "Access by User"},
        {"Access by Door", "Access by Door"},
        {"Audits By Date", "AuditsDate"},
        {"Issued Credential History", "Issued Credential History"},
    };
    const auto catalogue = ReportCatalogue();
    ASSERT_EQ(catalogue.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(catalogue[i].Number, static_cast<int>(i));
        EXPECT_EQ(std::make_pair(catalogue[i].Title, catalogue[i].FileBase), expected[i]);
    }
    EXPECT_EQ(FindReport(11).Title, "Report 11");
}

TEST_F(ShowReportTest, WritesTheReportWithColumnTitlesAndShowsItsFirstPage) {
    Audit(AddDoor("Lobby"), "Smith~Granted", ToOleDate({2026, 3, 5, 9, 0, 0}));
    // Report 9's file base AuditsDate names the first page.
    const auto page = Showreport(facility, connection, ui, 9);
    const fs::path expected = root.path() / "Reports" / "AuditsDate.htm";
    EXPECT_EQ(page, expected);
    EXPECT_EQ(ui.documents(), std::vector<fs::path>{expected});
    const std::string html = Page("AuditsDate.htm");
    // Headers show display titles in place of column names; the empty title keeps the second name
    // part's slot.
    for (const char* header : {"Date", "Event/Name", "", "Function", "Door"}) {
        EXPECT_NE(html.find("title='" + std::string(header) + "'><b>"), std::string::npos)
            << header;
    }
    EXPECT_NE(html.find("<title> Audits By Date</title>"), std::string::npos);
    EXPECT_NE(html.find("<font size =4>"), std::string::npos);
    // The stylesheet is written beside the pages.
    EXPECT_NE(Page("tablesort.css").find("background-color: lightblue"), std::string::npos);
}

TEST_F(ShowReportTest, DoorDetailTitlesItsColumns) {
    AddDoor("Lobby");
    ASSERT_TRUE(Showreport(facility, connection, ui, 1));
    const std::string html = Page("Door Detail.htm");
    for (const char* header :
         {"Door", "Type", "Last Modified", "Last Programmed", "Last Exported"}) {
        EXPECT_NE(html.find("title='" + std::string(header) + "'"), std::string::npos) << header;
    }
}

TEST_F(ShowReportTest, NothingFoundOrAFailedQueryWritesNoPage) {
    // No door exists yet, so report 1 finds nothing.
    EXPECT_EQ(Showreport(facility, connection, ui, 1), std::nullopt);
    connection.CloseConnection();
    EXPECT_EQ(Showreport(facility, connection, ui, 0), std::nullopt);
    // Each message pairs the report title with either the no-data text or the error's text.
    EXPECT_EQ(ui.shown(),
              (std::vector<ScriptedUi::Shown>{{"Door Detail", "No information found for report"},
                                              {"User Detail", ErrorText(errNotOpen)}}));
    EXPECT_FALSE(fs::exists(root.path() / "Reports"));
    EXPECT_TRUE(ui.documents().empty());
}

TEST_F(ShowReportTest, TheBlankReportIsAnEmptyPage) {
    // The blank report still writes a page, with zero records.
    EXPECT_EQ(Showreport(facility, connection, ui, kBlankReport),
              root.path() / "Reports" / "blank.htm");
    const std::string html = Page("blank.htm");
    EXPECT_NE(html.find("<title> Select the Report to be Viewed</title>"), std::string::npos);
    EXPECT_NE(html.find("Total Records : 0"), std::string::npos);
}

}  // namespace
}  // namespace tessera::test

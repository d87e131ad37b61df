/*
 * Checks that reports are written page by page while rows stream in, not after all rows are read.
 * WatchedRows is a row source that records, before giving each row, how many page files already
 * exist, and clsHtmlFile's HtmlReport consumes it. The other tests drive ReadReport and Showreport
 * against the database and read the written pages back.
 */
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "report/HtmlFile.h"
#include "report/ShowReport.h"

namespace tessera::test {
namespace {

namespace fs = std::filesystem;

// Numbered rows, noting before each how many pages are already written.
class WatchedRows : public ReportRowSource {
public:
    WatchedRows(fs::path folder, std::size_t count) : folder_(std::move(folder)), count_(count) {}
    std::size_t Count() const override { return count_; }
    // Page files are probed from 1 upward until one is missing.
    bool Next(ReportRow& row) override {
        if (given_ == count_) return false;
        std::size_t written = 0;
        while (fs::exists(folder_ / PageFileName("R", written + 1))) ++written;
        pagesBeforeRow.push_back(written);
        // Rows are numbered from 1 and hold one cell each.
        row = {"row " + std::to_string(++given_)};
        return true;
    }
    std::vector<std::size_t> pagesBeforeRow;

private:
    fs::path folder_;
    std::size_t count_;
    std::size_t given_ = 0;
};

class ReportStreamingTest : public ReportFixture {
protected:
    std::string Page(const std::string& name) { return root.Read(fs::path("Reports") / name); }
    fs::path folder = root.path() / "Reports";
};

TEST_F(ReportStreamingTest, EachPageIsWrittenBeforeTheNextPagesRowsAreRead) {
    clsHtmlFile writer(facility, ui);
    writer.setReportDirectory = folder;
    WatchedRows rows(folder, 5);
    ASSERT_TRUE(writer.HtmlReport("R", "T", 2, {"A"}, rows));
    // With two rows to a page, page 1 reaches disk only after rows 1 and 2 are taken, so rows 3
    // and 4 see one page and row 5 sees two.
    EXPECT_EQ(rows.pagesBeforeRow, (std::vector<std::size_t>{0, 0, 1, 1, 2}));
    EXPECT_NE(Page("R_3.htm").find(">row 5</td>"), std::string::npos);
    // The total comes from Count before any row is read, so even the first page, written before
    // later rows exist, shows all five.
    for (const char* page : {"R.htm", "R_2.htm", "R_3.htm"})
        EXPECT_NE(Page(page).find("Total Records : 5</td>"), std::string::npos) << page;
}

TEST_F(ReportStreamingTest, TheQueryIsCountedThenReadRowByRow) {
    const auto door = AddDoor("Lobby");
    for (int minute = 1; minute <= 3; ++minute)
        Audit(door, "P" + std::to_string(minute), ToOleDate({2026, 3, 5, 9, minute, 0}));
    clsReportArrMaker maker(connection);
    int calls = 0;
    std::vector<std::string> names;
    // The callback gets the headers and a row source whose Count is known before the first Next.
    EXPECT_EQ(maker.ReadReport(9,
                               [&](const std::vector<std::string>& headers, ReportRowSource& rows) {
                                   ++calls;
                                   EXPECT_EQ(headers,
                                             (std::vector<std::string>{"AuDate", "AuName", "",
                                                                       "AuFunction", "DoorName"}));
                                   EXPECT_EQ(rows.Count(), 3u);
                                   for (ReportRow row; rows.Next(row);) names.push_back(row[1]);
                               }),
              kSuccess);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(names, (std::vector<std::string>{"P3", "P2", "P1"}));
    // Report 1 finds the Lobby door, while report 5 finds no holidays, returns 0 and never calls
    // back, leaving calls at 2.
    EXPECT_EQ(maker.ReadReport(1, [&](const auto&, ReportRowSource&) { ++calls; }), kSuccess);
    EXPECT_EQ(maker.ReadReport(5, [&](const auto&, ReportRowSource&) { ++calls; }), 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(ReportStreamingTest, ALongReportGetsEveryPageWithTheWindowedLinks) {
    const auto door = AddDoor("Lobby");
    // Writes 841 audits one day apart in a single statement, P841 being the newest.
    Insert(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 841) "
        "INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) "
        "SELECT ?, '1', 'P' || i, 46000 + i FROM n",
        door);
    ASSERT_TRUE(Showreport(facility, connection, ui, 9));
    EXPECT_TRUE(fs::exists(folder / "AuditsDate_22.htm"));
    EXPECT_FALSE(fs::exists(folder / "AuditsDate_23.htm"));
    const std::string first = Page("AuditsDate.htm");
    const std::string last = Page("AuditsDate_22.htm");
    EXPECT_NE(first.find(">P841</td>"), std::string::npos);
    EXPECT_NE(last.find(">P1</td>"), std::string::npos);
    EXPECT_NE(last.find("Total Records : 841</td>"), std::string::npos);
    // From page 1 the window reaches page 11 and then jumps to the last page, 22, with no link to
    // 12 between.
    EXPECT_NE(first.find("<a href='AuditsDate_11.htm'>11</a>&nbsp;<a "
                         "href='AuditsDate_22.htm'>22</a>&nbsp;</p>"),
              std::string::npos);
    EXPECT_EQ(first.find("'AuditsDate_12.htm'"), std::string::npos);
}

TEST_F(ReportStreamingTest, NumberColumnsHoldingBlankTextShowEmptyCells) {
    Insert(
        "INSERT INTO Door (DoorName, Type, LastModified, LastProgrammed, LastExported) "
        "VALUES ('Dock', 1, '  ', NULL, 0), ('Hall', 1, '', 46000.5, '')");
    // Blank text, NULL and 0 in a date column all show &nbsp, while 46000.5 is shown as a date at
    // noon.
    EXPECT_EQ(Columns(1, {0, 2, 3, 4}),
              (std::vector<ReportRow>{{"Dock", "&nbsp", "&nbsp", "&nbsp"},
                                      {"Hall", "&nbsp", "12/9/2025 12:00:00 PM", "&nbsp"}}));
}

}  // namespace
}  // namespace tessera::test

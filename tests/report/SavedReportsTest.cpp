/*
 * Checks that SavedReports groups the .htm pages in a folder into one entry per report, counting
 * its numbered pages and reading its title from the first page. Entries come newest first, and a
 * missing folder gives an empty list.
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "report/SavedReports.h"

namespace tessera {
namespace {

TEST(SavedReportsTest, OneEntryPerReportWithItsTitleAndPages) {
    test::TestRoot root;
    root.Write("Reports/AuditsDate.htm",
               "<html><head><title> Audits By Date &amp; Door &lt;2&gt;</title> ...");
    root.Write("Reports/AuditsDate_2.htm", "<html><head><title> Audits By Date</title>");
    root.Write("Reports/AuditsDate_3.htm", "<html><head><title> Audits By Date</title>");
    // A page without a title element is listed under its file name, and the stylesheet is not a
    // report.
    root.Write("Reports/Untitled.htm", "<html><body>no title</body></html>");
    root.Write("Reports/tablesort.css", "table {}");
    // Pushes Untitled an hour ahead so it is the newest.
    std::filesystem::last_write_time(root.path() / "Reports/Untitled.htm",
                                     std::filesystem::file_time_type::clock::now() +
                                         std::chrono::hours(1));
    const auto reports = SavedReports(root.path() / "Reports");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].title, "Untitled");  // newest first
    EXPECT_EQ(reports[0].pages, 1u);
    EXPECT_EQ(reports[1].firstPage, root.path() / "Reports/AuditsDate.htm");
    // The title is trimmed and its HTML entities decoded.
    EXPECT_EQ(reports[1].title, "Audits By Date & Door <2>");
    EXPECT_EQ(reports[1].pages, 3u);
    EXPECT_TRUE(SavedReports(root.path() / "Missing").empty());
}

}  // namespace
}  // namespace tessera

/*
 * Tests clsHtmlFile::HtmlReport, which writes a table of rows as sortable HTML pages into a report
 * folder. The tests cover the exact layout of a one-page report, the split into pages of a given
 * row count with page links, the escaping of text and of bytes that are not UTF-8, and the support
 * scripts and style sheet. They also cover the messages and documents passed to ScriptedUi and the
 * log lines written for each step. A fixed clock makes the creation date on each page known in
 * advance.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestRoot.h"
#include "base/Facility.h"
#include "report/HtmlFile.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera::test {
namespace {

namespace fs = std::filesystem;

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character past each match, so matches that overlap are all counted.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::vector<ReportRow> NumberedRows(std::size_t count) {
    std::vector<ReportRow> rows;
    // Rows are "row 1" to "row N", each with "x" in the second column.
    for (std::size_t i = 1; i <= count; ++i) rows.push_back({"row " + std::to_string(i), "x"});
    return rows;
}

class HtmlFileTest : public ::testing::Test {
protected:
    // Writes report "R" (file R.htm) with 40 rows a page and the columns Door and Type. The folder
    // and title colour are set before HtmlReport runs, since it reads them.
    bool Write(const std::vector<ReportRow>& rows, const std::string& note = "",
               const std::string& title = "Door Detail") {
        clsHtmlFile writer(facility, ui);
        writer.setReportDirectory = folder;
        writer.Title_bgcolor = "lightblue";
        return writer.HtmlReport("R", title, 40, {"Door", "Type"}, rows, note);
    }
    std::string Page(const std::string& name) { return root.Read(fs::path("Reports") / name); }
    // The data rows of a page (the header row opens with "<thead><tr>").
    std::size_t RowsOn(const std::string& name) { return Occurrences(Page(name), "\n<tr>\r\n"); }

    TestRoot root;
    FixedClock clock{ToOleDate({2026, 12, 12, 10, 30, 0})};
    clsFacility facility{root.Paths(), clock};
    ScriptedUi ui;
    // Tests may point this somewhere else before calling Write.
    fs::path folder = root.path() / "Reports";
};

TEST_F(HtmlFileTest, AOnePageReportIsWrittenExactly) {
    ASSERT_TRUE(Write({{"Front", "QM"}}, "Checked"));
    // Data cells get the green colour, the total counts the one row, and the note "Checked"
    // appears in its own table after the rows.
    EXPECT_EQ(Page("R.htm"),
              "<html><head><title> Door Detail</title> \r\n"
              "<meta charset='utf-8'>\r\n"
              "<link rel='STYLESHEET' type='text/css' href='tablesort.css'>\r\n"
              "<link rel='STYLESHEET' type='text/css' href='Almanac.css'>\r\n"
              "<script type='text/javascript' src='tablesort.js' ></script>\r\n"
              "<script type='text/javascript' src='Almanac.js' ></script>\r\n"
              "<script type='text/javascript' language='javascript1.2' "
              "src='DEFINEREPORT.js'></script>\r\n"
              "<script type='text/javascript' language='JavaScript1.2' src='ehlpdhtm.js' >"
              "</script>\r\n"
              "</head><body>\r\n"
              "<font size =4><b><P align='center'>Door Detail</font></p></b>\r\n"
              "<table border = 0 width = '100%'>\r\n"
              "<tr><td width ='50%' align = 'left'><b>Total Records : 1</td>\r\n"
              "<td width = '50%' align = 'right'><b>Creation Date : 12/12/2026</td></tr></b>"
              "</table>\r\n"
              "<hr width=100% size=2 noshade>\r\n"
              "<table border = 0 width='100%' cellSpacing=1 cellPadding=1 "
              "onclick='sortColumn(event)' bgcolor='white'>\r\n"
              "<thead><tr>\r\n"
              "<td align='center' type='CaseInsensitiveString' title='Door'><b>Door</b></td>\r\n"
              "<td align='center' type='CaseInsensitiveString' title='Type'><b>Type</b></td>\r\n"
              "</tr></thead>\r\n"
              "<tr>\r\n"
              "<td align='center'><color = '#009900'>Front</td>\r\n"
              "<td align='center'><color = '#009900'>QM</td>\r\n"
              "</tr>\r\n"
              "</table>\r\n"
              "<table border = 0 width = '100%'><tr><td width ='100%' align = 'left'><b>"
              "Note :  Checked</td></tr></b></table>\r\n"
              "<hr width=100% size=2 noshade>\r\n"
              "\r\n</body></html>");
    // The page is handed to the panel to be shown, and no message appears.
    EXPECT_EQ(ui.documents(), std::vector<fs::path>{folder / "R.htm"});
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(HtmlFileTest, FortyRowsFillOnePageAndFortyOneTwoPagesWithNavigation) {
    ASSERT_TRUE(Write(NumberedRows(40), "Checked"));
    EXPECT_EQ(RowsOn("R.htm"), 40u);
    // Exactly 40 rows still fit on one page, so no second file and no page links are written.
    EXPECT_FALSE(fs::exists(folder / "R_2.htm"));
    EXPECT_EQ(Page("R.htm").find("Previous"), std::string::npos);
    EXPECT_EQ(Page("R.htm").find("[ 1 ]"), std::string::npos);

    // Removed so that the next write has to create R.htm again.
    fs::remove(folder / "R.htm");
    ASSERT_TRUE(Write(NumberedRows(41), "Checked"));
    EXPECT_EQ(RowsOn("R.htm"), 40u);
    // The 41st row spills onto R_2.htm; the first page keeps 40.
    EXPECT_EQ(RowsOn("R_2.htm"), 1u);
    EXPECT_NE(Page("R_2.htm").find(">row 41</td>"), std::string::npos);
    const std::string first = Page("R.htm");
    const std::string second = Page("R_2.htm");
    for (const auto* page : {&first, &second}) {
        // With more than one page, no page carries the note, but every page gives the total of all
        // rows and ends the body with an empty paragraph after the links.
        EXPECT_EQ(page->find("Note :"), std::string::npos);
        EXPECT_NE(page->find("Total Records : 41"), std::string::npos);
        EXPECT_NE(page->find("</td></tr></table><P>&nbsp;</P>\r\n</body></html>"),
                  std::string::npos);
    }
    // The first page shows itself as "[ 1 ]" in bold, links the other page by number, and adds a
    // Next link but no Previous link.
    EXPECT_NE(first.find("<td width='20%'>&nbsp;</td><td width='60%'><font FACE='Verdana, Arial, "
                         "Helvetica' SIZE='-1'><p align='center'><b>[ 1 ]</b>&nbsp;<a "
                         "href='R_2.htm'>2</a>&nbsp;</p></font></td><td width='20%'><p "
                         "align='center'><a href='R_2.htm'>Next</a></p></td>"),
              std::string::npos);
    EXPECT_NE(second.find("<p align='Left'><a href='R.htm'>Previous</a></p></td>"),
              std::string::npos);
    EXPECT_NE(second.find("<a href='R.htm'>1</a>&nbsp;<b>[ 2 ]</b>&nbsp;"), std::string::npos);
    EXPECT_EQ(second.find(">Next<"), std::string::npos);
    // Only the first page is handed to the panel.
    EXPECT_EQ(ui.documents().back(), folder / "R.htm");
}

TEST_F(HtmlFileTest, WritingAgainReplacesThePagesOfTheSameNumbers) {
    ASSERT_TRUE(Write(NumberedRows(41)));
    const std::string oldSecond = Page("R_2.htm");
    // The single-row write produces only R.htm, so the old R_2.htm stays as it was, but nothing
    // links to it.
    ASSERT_TRUE(Write({{"fresh", "y"}}));
    EXPECT_EQ(RowsOn("R.htm"), 1u);
    EXPECT_NE(Page("R.htm").find(">fresh</td>"), std::string::npos);
    EXPECT_EQ(Page("R.htm").find("R_2.htm"), std::string::npos);
    EXPECT_EQ(Page("R_2.htm"), oldSecond);
}

TEST_F(HtmlFileTest, CellsGetTheirStyleAndEveryTextIsEscaped) {
    // A cell holding just "." is drawn red with white text. "&nbsp" passes through as it is. Any
    // other text, and the title in both places, has <, >, &, ' and " escaped.
    ASSERT_TRUE(Write({{".", "&nbsp"}, {"<b>Bold</b>", "O'Neil & \"Sons\""}}, "", "A <i> & B"));
    const std::string page = Page("R.htm");
    const char* expected[] = {
        "<td align='center'><color = 'red'><FONT color=white>.</td>\r\n",
        "<td align='center'><color = '#009900'>&nbsp</td>\r\n",
        "<td align='center'><color = '#009900'>&lt;b&gt;Bold&lt;/b&gt;</td>\r\n",
        "<td align='center'><color = '#009900'>O&#39;Neil &amp; &quot;Sons&quot;</td>\r\n",
        "<title> A &lt;i&gt; &amp; B</title>",
        "<P align='center'>A &lt;i&gt; &amp; B</font>",
    };
    for (const char* part : expected) EXPECT_NE(page.find(part), std::string::npos) << part;
    // No markup from the row or the title reaches the page as real tags.
    EXPECT_EQ(page.find("<b>Bold"), std::string::npos);
    EXPECT_EQ(page.find("<i>"), std::string::npos);
}

// The page says it is UTF-8: a byte that is not part of a character shows as "?", and the text
// after it stays.
TEST_F(HtmlFileTest, BytesThatAreNotUtf8ShowAsQuestionMarks) {
    // "\xFF" is never valid, "\xC3" followed by ';' starts no character, and "\xE2\x82" lacks its
    // third byte, so each of these bytes becomes one "?". The valid pair "\xC3\xBC" is kept.
    ASSERT_TRUE(Write({{"Bad\xFF<", "\xC3;x \xC3\xBC"}}, "N\xE2\x82ote", "T\xF0itle"));
    const std::string page = Page("R.htm");
    const char* expected[] = {
        "<td align='center'><color = '#009900'>Bad?&lt;</td>\r\n",
        "<td align='center'><color = '#009900'>?;x \xC3\xBC</td>\r\n",
        "<title> T?itle</title>",
        "N??ote",
    };
    for (const char* part : expected) EXPECT_NE(page.find(part), std::string::npos) << part;
}

TEST_F(HtmlFileTest, HeadersAreEscapedAndEveryPageListsEveryOther) {
    clsHtmlFile writer(facility, ui);
    writer.setReportDirectory = folder;
    // With one row a page, three rows give three pages. The space in the report name stays in the
    // file names but is written as %20 in links.
    ASSERT_TRUE(writer.HtmlReport("Door Detail", "T", 1, {"<x>'"}, NumberedRows(3)));
    const std::string page = Page("Door Detail.htm");
    EXPECT_NE(page.find("title='&lt;x&gt;&#39;'><b>&lt;x&gt;&#39;</b>"), std::string::npos);
    EXPECT_NE(page.find("<a href='Door%20Detail_2.htm'>Next</a>"), std::string::npos);
    EXPECT_NE(Page("Door Detail_2.htm")
                  .find("<a href='Door%20Detail.htm'>1</a>&nbsp;<b>[ 2 ]</b>&nbsp;<a "
                        "href='Door%20Detail_3.htm'>3</a>&nbsp;</p>"),
              std::string::npos);
}

TEST_F(HtmlFileTest, SupportFilesAreWrittenWhenMissingAndKeptOtherwise) {
    // An existing style sheet must survive a write, while the missing support files are created.
    root.Write("Reports/tablesort.css", "/* mine */");
    ASSERT_TRUE(Write({{"a", "b"}}));
    for (const char* name :
         {"tablesort.js", "Almanac.css", "Almanac.js", "DEFINEREPORT.js", "ehlpdhtm.js"}) {
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    }
    EXPECT_EQ(Page("tablesort.css"), "/* mine */");
    EXPECT_NE(Page("tablesort.js").find("function sortColumn(event)"), std::string::npos);

    fs::remove(folder / "tablesort.css");
    // Once the sheet is removed, a write creates the default sheet again.
    ASSERT_TRUE(Write({{"a", "b"}}));
    const std::string css = Page("tablesort.css");
    for (const char* part : {"cornflowerblue", "font-size: 12px; background-color: white",
                             "padding-top: 8px; height: 16px", "background-color: lightblue",
                             ".sortarrow { font-size: 14px; color: black"}) {
        EXPECT_NE(css.find(part), std::string::npos) << part;
    }
}

TEST_F(HtmlFileTest, AFolderThatCannotBeWrittenIsReportedAndNothingShown) {
    // "occupied" is a file, so the folder under it cannot be created or written.
    root.Write("occupied", "a file, not a folder");
    folder = root.path() / "occupied" / "Reports";
    EXPECT_FALSE(Write({{"a", "b"}}));
    // The message names the folder, and no page is handed on to be shown.
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                              {"File Open Error",
                               "Report File Could Not Be Opened\r\nCheck Write Privileges For "
                               "Directory: " +
                                   folder.string() + "\r\n"}}));
    EXPECT_TRUE(ui.documents().empty());
}

TEST_F(HtmlFileTest, WithoutABrowserThePagesStaySaved) {
    // The panel now refuses to show documents; HtmlReport still returns true and keeps the page.
    ui.SetCanShowDocuments(false);
    EXPECT_TRUE(Write({{"a", "b"}}));
    EXPECT_TRUE(fs::exists(folder / "R.htm"));
    EXPECT_EQ(ui.shown(),
              (std::vector<ScriptedUi::Shown>{
                  {"Operation Failed", "No default browser found, unable to display report."}}));
}

TEST_F(HtmlFileTest, EachPageIsLoggedAsItIsWritten) {
    ASSERT_TRUE(Write({{"a", "b"}}));
    std::ifstream log(facility.LogFileWithPath());
    std::vector<std::string> messages;
    for (std::string line; std::getline(log, line);) {
        const auto at = line.find("clsHtmlFile.HtmlReport: ");
        // Keeps only the text after the 24-character prefix.
        if (at != std::string::npos) messages.push_back(line.substr(at + 24));
    }
    const std::string file = (folder / "R.htm").string();
    // One page logs these steps in this order, from finding the folder to finishing the file.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Getting ReportPath ", "Checking Report Directory",
                            "Checking Script Files", "Getting Table Style", "Adding Table Sort",
                            "Opening " + file + " for output", "Writing " + file + " ---- Title",
                            "Writing " + file + " ---- Report Body", "Finalizing " + file}));
}

}  // namespace
}  // namespace tessera::test

/*
 * Checks the page-link bar that a paged report puts on each page: which page numbers it lists, its
 * exact HTML, and how the size of all bars together grows with the page count. Listed reduces a
 * bar to a list of numbers, and Range and Join build the expected lists. Each case therefore
 * compares plain vectors of numbers rather than HTML.
 */
#include <gtest/gtest.h>

#include <regex>

#include "report/HtmlPage.h"

namespace tessera::test {
namespace {

// The page numbers a page's navigation lists, in order, the current one as its negative.
std::vector<int> Listed(const std::string& navigation) {
    // Alternative 1 captures a linked number and alternative 2 the bracketed bold current page;
    // each match fills only one of the two groups.
    static const std::regex number(R"(>(\d+)</a>|<b>\[ (\d+) \]</b>)");
    std::vector<int> listed;
    for (std::sregex_iterator it(navigation.begin(), navigation.end(), number), end; it != end;
         ++it) {
        // For page 2 of 3 the matches give 1, -2 and 3, the sign marking the page being viewed.
        listed.push_back((*it)[1].matched ? std::stoi((*it)[1]) : -std::stoi((*it)[2]));
    }
    return listed;
}

// Inclusive at both ends; gives an empty list when first is past last.
std::vector<int> Range(int first, int last) {
    std::vector<int> range;
    for (int n = first; n <= last; ++n) range.push_back(n);
    return range;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

struct NavigationCase {
    std::size_t pages;
    std::size_t page;
    std::vector<int> listed;
};

// Up to 20 pages every page is listed. Beyond that, the bar shows the pages within 10 of the
// current one, plus page 1 and the last page when they fall outside that window. On page 15 of 30
// it shows 1, 5 to 14, 15, 16 to 25 and 30; on page 20 the window already reaches 30.
TEST(PageNavigation, UpToTwentyPagesListEveryPageAndLongerReportsAWindow) {
    const NavigationCase cases[] = {
        {3, 2, {1, -2, 3}},
        {20, 1, Join({{-1}, Range(2, 20)})},
        {20, 20, Join({Range(1, 19), {-20}})},
        {21, 1, Join({{-1}, Range(2, 11), {21}})},
        {30, 1, Join({{-1}, Range(2, 11), {30}})},
        {30, 11, Join({Range(1, 10), {-11}, Range(12, 21), {30}})},
        {30, 12, Join({Range(1, 11), {-12}, Range(13, 22), {30}})},
        {30, 15, Join({{1}, Range(5, 14), {-15}, Range(16, 25), {30}})},
        {30, 20, Join({{1}, Range(10, 19), {-20}, Range(21, 30)})},
        {30, 30, Join({{1}, Range(20, 29), {-30}})},
        {5000, 2500, Join({{1}, Range(2490, 2499), {-2500}, Range(2501, 2510), {5000}})},
    };
    for (const auto& c : cases) {
        // The streamed text names the failing case, since the array gives no index.
        EXPECT_EQ(Listed(PageNavigation("R", c.pages).For(c.page)), c.listed)
            << c.page << " of " << c.pages;
    }
}

std::string LinksTo(int first, int last) {
    std::string links;
    for (int n = first; n <= last; ++n)
        links += "<a href='R_" + std::to_string(n) + ".htm'>" + std::to_string(n) + "</a>&nbsp;";
    return links;
}

TEST(PageNavigation, AWindowKeepsTheLinkFormAndPreviousAndNext) {
    // Page 1 links to the bare base name R.htm while every other page gets an underscore and its
    // number; Previous and Next point to pages 14 and 16.
    EXPECT_EQ(PageNavigation("R", 30).For(15),
              "<table width='100%' border='0'><tr><td width='20%'><p align='Left'><a "
              "href='R_14.htm'>Previous</a></p></td><td width='60%'><font FACE='Verdana, "
              "Arial, Helvetica' SIZE='-1'><p align='center'><a href='R.htm'>1</a>&nbsp;" +
                  LinksTo(5, 14) + "<b>[ 15 ]</b>&nbsp;" + LinksTo(16, 25) +
                  "<a href='R_30.htm'>30</a>&nbsp;</p></font></td><td width='20%'><p "
                  "align='center'><a href='R_16.htm'>Next</a></p></td></tr></table>"
                  "<P>&nbsp;</P>");
}

TEST(PageNavigation, AllPagesTogetherGrowWithThePages) {
    const auto total = [](std::size_t pages) {
        const PageNavigation navigation("AuditsDate", pages);
        std::size_t size = 0;
        // Averages the bar length over every page of a report with the given page count.
        for (std::size_t n = 1; n <= pages; ++n) size += navigation.For(n).size();
        return static_cast<double>(size) / static_cast<double>(pages);
    };
    // Per page, longer numbers cost a few bytes more; the square would cost ten times more.
    EXPECT_LT(total(5000), total(500) * 1.2);
}

}  // namespace
}  // namespace tessera::test

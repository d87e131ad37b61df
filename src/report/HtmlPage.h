#pragma once
// The parts of one report page, as HTML text. Every text from the caller is escaped except
// the empty cell "&nbsp", which the cell formatting writes on purpose.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

using ReportRow = std::vector<std::string>;

std::string EscapeHtml(std::string_view text);

// The file name of page n (from 1): base.htm, base_2.htm, ...
std::string PageFileName(const std::string& FileBase, std::size_t Page);

std::string PageHead(const std::string& Title);
std::string PageTitle(const std::string& Title, int TitleSize);
std::string SummaryTable(std::size_t TotalRecords, const std::string& CreationDate);
std::string Rule();
// The sortable table of the rows [first, last).
void AppendTable(std::string& page, const std::vector<std::string>& Headers,
                 const std::vector<ReportRow>& Rows, std::size_t first, std::size_t last,
                 const std::string& TableBgColor);
std::string NoteTable(const std::string& Note);

// The links between the pages of a report. Every page lists every page number, so the list
// of links is built once and each page only marks its own number in it.
class PageNavigation {
public:
    PageNavigation(const std::string& FileBase, std::size_t Pages);
    std::string For(std::size_t Page) const;

private:
    std::string fileBase_;
    std::size_t pages_;
    std::string links_;
    std::vector<std::size_t> linkStart_;  // where the link of page n + 1 begins; one past the end
};

std::string PageEnd();

}  // namespace tessera

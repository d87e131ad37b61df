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
std::string PageNavigation(const std::string& FileBase, std::size_t Page, std::size_t Pages);
std::string PageEnd();

}  // namespace tessera

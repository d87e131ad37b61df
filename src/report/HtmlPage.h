#pragma once
// The parts of one report page, as HTML text. Every text from the caller is escaped except
// the empty cell "&nbsp", which the cell formatting writes on purpose.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "report/ReportRowSource.h"

namespace tessera {

std::string EscapeHtml(std::string_view text);

// The file name of page n (from 1): base.htm, base_2.htm, ...
std::string PageFileName(const std::string& FileBase, std::size_t Page);

std::string PageHead(const std::string& Title);
std::string PageTitle(const std::string& Title, int TitleSize);
std::string SummaryTable(std::size_t TotalRecords, const std::string& CreationDate);
std::string Rule();
// The sortable table: its start with the column titles, one row each, and its end.
void AppendTableStart(std::string& page, const std::vector<std::string>& Headers,
                      const std::string& TableBgColor);
void AppendRow(std::string& page, const ReportRow& row);
void AppendTableEnd(std::string& page);
std::string NoteTable(const std::string& Note);

// The links between the pages of a report. A report of up to kEveryPageUpTo pages lists every
// page; a longer one lists the first, the last and those within kNearPages of the current one,
// so that the links of all pages together grow with the pages, not with their square.
class PageNavigation {
public:
    static constexpr std::size_t kEveryPageUpTo = 20;
    static constexpr std::size_t kNearPages = 10;

    PageNavigation(const std::string& FileBase, std::size_t Pages);
    std::string For(std::size_t Page) const;

private:
    void AppendNumber(std::string& nav, std::size_t Listed, std::size_t Page) const;

    std::string fileBase_;
    std::size_t pages_;
};

std::string PageEnd();

}  // namespace tessera

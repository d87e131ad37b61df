/*
 * Builds the HTML text of a report page piece by piece: the head with its stylesheets and scripts,
 * the title, the summary, the sortable table, the note and the links between page files. Text from
 * the caller goes through AppendEscaped, which also replaces bytes that are not valid UTF-8, and
 * file names in links are percent-encoded by Href. PageNavigation keeps the base name and page
 * count so it can build the link bar of any page.
 */
#include "report/HtmlPage.h"

#include <algorithm>

#include "base/Texts.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// Every piece of the page is joined with CR LF.
constexpr const char* kCrLf = "\r\n";

// File names go into links percent-encoded, so that blanks and "#" or "?" cannot break them.
std::string Href(const std::string& fileName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string href;
    // Read as unsigned char so that bytes of 0x80 and above shift to an index of 0 to 15; a signed
    // char would index kHex with a negative value.
    for (const unsigned char c : fileName) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' || c == '~';
        if (plain) {
            href += static_cast<char>(c);
        } else {
            href += '%';
            // High half of the byte, then low half: a blank (0x20) becomes "%20" and "#" (0x23)
            // becomes "%23".
            href += kHex[c >> 4];
            href += kHex[c & 15];
        }
    }
    return href;
}

std::string Link(const std::string& fileName, const std::string& text) {
    // The link text goes in unescaped, so the caller must pass text that is already safe HTML.
    return "<a href='" + Href(fileName) + "'>" + text + "</a>";
}

// Appends text with the characters that mean something in HTML replaced, and "?" for each byte
// that is not part of a UTF-8 character, which the page could not show.
void AppendEscaped(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A byte of 0x80 or above is checked as the start of a UTF-8 sequence; a length of 0 means
        // it is not one, and that single byte becomes "?" before the scan goes on at the next
        // byte.
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t length = Utf8SequenceAt(text, i);
            if (length == 0) {
                out += '?';
            } else {
                out.append(text.substr(i, length));
                // Minus one because the loop's ++i adds the last step: a 3-byte sequence at i = 5
                // sets i to 7, and the loop resumes at 8.
                i += length - 1;
            }
            continue;
        }
        // Five ASCII characters are replaced by entities; every other ASCII byte, control
        // characters included, is copied as it is.
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
}

void AppendCell(std::string& page, const std::string& text) {
    // A cell holding exactly "." is written without escaping, in white; any other cell is escaped
    // except the exact text "&nbsp".
    if (text == ".") {
        page += "<td align='center'><color = 'red'><FONT color=white>.</td>";
    } else {
        page += "<td align='center'><color = '#009900'>";
        // Only this exact text passes raw: "&nbsp;" with its semicolon would be escaped to
        // "&amp;nbsp;".
        if (text == "&nbsp") {
            page += text;
        } else {
            AppendEscaped(page, text);
        }
        page += "</td>";
    }
    page += kCrLf;
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    // Reserves the input's length; replacements may still make the result longer.
    escaped.reserve(text.size());
    AppendEscaped(escaped, text);
    return escaped;
}

std::string PageFileName(const std::string& FileBase, std::size_t Page) {
    // Page 1 has no suffix: with base "Jobs", page 1 is Jobs.htm and page 3 is Jobs_3.htm; the
    // links and clsHtmlFile's file names both come from here.
    return Page == 1 ? FileBase + ".htm" : FileBase + "_" + std::to_string(Page) + ".htm";
}

std::string PageHead(const std::string& Title) {
    // The style sheets and scripts are named relative to the page, so they must lie in the same
    // folder as the page files.
    return "<html><head><title> " + EscapeHtml(Title) + "</title> " + kCrLf +
           "<meta charset='utf-8'>" + kCrLf +
           "<link rel='STYLESHEET' type='text/css' href='tablesort.css'>" + kCrLf +
           "<link rel='STYLESHEET' type='text/css' href='Almanac.css'>" + kCrLf +
           "<script type='text/javascript' src='tablesort.js' ></script>" + kCrLf +
           "<script type='text/javascript' src='Almanac.js' ></script>" + kCrLf +
           "<script type='text/javascript' language='javascript1.2' src='DEFINEREPORT.js'>"
           "</script>" +
           kCrLf +
           "<script type='text/javascript' language='JavaScript1.2' src='ehlpdhtm.js' >"
           "</script>" +
           kCrLf + "</head><body>" + kCrLf;
}

std::string PageTitle(const std::string& Title, int TitleSize) {
    // TitleSize is written as a plain number; only the title is escaped.
    return "<font size =" + std::to_string(TitleSize) + "><b><P align='center'>" +
           EscapeHtml(Title) + "</font></p></b>" + kCrLf;
}

std::string SummaryTable(std::size_t TotalRecords, const std::string& CreationDate) {
    // TotalRecords is the number the caller passes, the whole report's count rather than the
    // page's.
    return std::string("<table border = 0 width = '100%'>") + kCrLf +
           "<tr><td width ='50%' align = 'left'><b>" + Text(0, "Total Records : ") +
           std::to_string(TotalRecords) + "</td>" + kCrLf +
           "<td width = '50%' align = 'right'><b>" + Text(0, "Creation Date : ") +
           EscapeHtml(CreationDate) + "</td></tr></b></table>";
}

std::string Rule() { return std::string(kCrLf) + "<hr width=100% size=2 noshade>" + kCrLf; }

void AppendTableStart(std::string& page, const std::vector<std::string>& Headers,
                      const std::string& TableBgColor) {
    page +=
        "<table border = 0 width='100%' cellSpacing=1 cellPadding=1 "
        "onclick='sortColumn(event)' bgcolor='" +
        EscapeHtml(TableBgColor) + "'>" + kCrLf + "<thead><tr>" + kCrLf;
    for (const auto& header : Headers) {
        const std::string escaped = EscapeHtml(header);
        // The escaped header serves as both the cell's tooltip and its visible text.
        page += "<td align='center' type='CaseInsensitiveString' title='" + escaped + "'><b>" +
                escaped + "</b></td>" + kCrLf;
    }
    page += "</tr></thead>";
    page += kCrLf;
}

void AppendRow(std::string& page, const ReportRow& row) {
    page += "<tr>";
    page += kCrLf;
    // One cell for each entry of the row; nothing checks that the row has as many cells as there
    // are headers.
    for (const auto& cell : row) AppendCell(page, cell);
    page += "</tr>";
    page += kCrLf;
}

void AppendTableEnd(std::string& page) {
    page += "</table>";
    page += kCrLf;
}

std::string NoteTable(const std::string& Note) {
    // Ends with a Rule, like the summary before the table.
    return std::string("<table border = 0 width = '100%'>") +
           "<tr><td width ='100%' align = 'left'><b>" + Text(0, "Note :  ") + EscapeHtml(Note) +
           "</td></tr></b></table>" + Rule();
}

PageNavigation::PageNavigation(const std::string& FileBase, std::size_t Pages)
    : fileBase_(FileBase), pages_(Pages) {}

void PageNavigation::AppendNumber(std::string& nav, std::size_t Listed, std::size_t Page) const {
    // The current page is shown bold and is not a link.
    if (Listed == Page) {
        nav += "<b>[ " + std::to_string(Page) + " ]</b>&nbsp;";
    } else {
        nav += Link(PageFileName(fileBase_, Listed), std::to_string(Listed)) + "&nbsp;";
    }
}

std::string PageNavigation::For(std::size_t Page) const {
    std::string nav = "<table width='100%' border='0'><tr>";
    // Page 1 gets an empty cell in place of "Previous", so the three columns keep their widths.
    nav += Page > 1 ? "<td width='20%'><p align='Left'>" +
                          Link(PageFileName(fileBase_, Page - 1), Text(0, "Previous")) + "</p></td>"
                    : "<td width='20%'>&nbsp;</td>";
    nav += "<td width='60%'><font FACE='Verdana, Arial, Helvetica' SIZE='-1'><p align='center'>";
    // Up to 20 pages every number is listed. Beyond that, with 50 pages: page 30 lists 1, 20 to
    // 40, 50; page 5 lists 1, 2 to 15, 50; page 50 lists 1, 40 to 49, 50. The near range always
    // lies within 2 to pages minus 1, so neither the first nor the last page is listed twice.
    if (pages_ <= kEveryPageUpTo) {
        for (std::size_t n = 1; n <= pages_; ++n) AppendNumber(nav, n, Page);
    } else {
        const std::size_t firstNear = Page > kNearPages + 1 ? Page - kNearPages : 2;
        const std::size_t lastNear = std::min(Page + kNearPages, pages_ - 1);
        AppendNumber(nav, 1, Page);
        for (std::size_t n = firstNear; n <= lastNear; ++n) AppendNumber(nav, n, Page);
        AppendNumber(nav, pages_, Page);
    }
    nav += "</p></font></td><td width='20%'>";
    // The last page gets a blank in place of "Next".
    nav += Page < pages_ ? "<p align='center'>" +
                               Link(PageFileName(fileBase_, Page + 1), Text(0, "Next")) + "</p>"
                         : std::string("&nbsp;");
    return nav + "</td></tr></table><P>&nbsp;</P>";
}

// Closes the body and html elements that PageHead opened.
std::string PageEnd() { return std::string(kCrLf) + "</body></html>"; }

}  // namespace tessera

/*
 * Lists the reports saved in a folder from its .htm files. A file whose stem ends in "_" and
 * digits is a later page and is only counted, under the stem before the underscore. Every other
 * file is a first page, whose title comes from its first 2048 bytes. Each first page takes the
 * count of later pages that share its stem, and the list is sorted newest first by write time.
 */
#include "report/SavedReports.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

#include "platform/TextUtil.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

// Undoes the escaping the page writer applies to titles.
std::string UnescapeHtml(std::string text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" rather than "<".
    for (const auto& [entity, character] : kEntities) ReplaceAll(text, entity, character);
    return text;
}

std::string PageTitle(const fs::path& page) {
    std::ifstream in(page, std::ios::binary);
    // Reads at most 2048 bytes; a title that starts or ends beyond them is not found, and the file
    // name is used instead.
    std::string head(2048, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    static const std::regex title(R"(<title>([^<]*)</title>)", std::regex::icase);
    std::smatch found;
    if (std::regex_search(head, found, title)) {
        const std::string text(Trim(found.str(1)));
        // A title of only spaces also falls back to the file name.
        if (!text.empty()) return UnescapeHtml(text);
    }
    return page.stem().string();
}

}  // namespace

std::vector<SavedReport> SavedReports(const fs::path& folder) {
    // "Audit_2" matches with the base "Audit"; "Audit" alone does not match and is a first page.
    static const std::regex laterPage(R"((.*)_([0-9]+))");
    std::map<std::string, std::size_t> laterPages;  // by the report's file base
    std::vector<fs::path> firstPages;
    std::error_code error;
    // With the error_code overload, a folder that cannot be opened gives no entries instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || !IEquals(entry.path().extension().string(), ".htm"))
            continue;
        const std::string stem = entry.path().stem().string();
        std::smatch parts;
        if (std::regex_match(stem, parts, laterPage)) {
            ++laterPages[parts.str(1)];
        } else {
            firstPages.push_back(entry.path());
        }
    }
    std::vector<SavedReport> reports;
    for (const fs::path& page : firstPages) {
        // On error, last_write_time returns the earliest file time, so such a page sorts last.
        SavedReport report{page, PageTitle(page), fs::last_write_time(page, error), 1};
        if (const auto later = laterPages.find(page.stem().string()); later != laterPages.end())
            report.pages += later->second;
        reports.push_back(std::move(report));
    }
    // std::sort is not stable, so reports written at the same time may come in any order.
    std::sort(reports.begin(), reports.end(),
              [](const SavedReport& a, const SavedReport& b) { return a.written > b.written; });
    return reports;
}

}  // namespace tessera

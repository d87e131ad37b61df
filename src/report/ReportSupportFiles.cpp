/*
 * Writes into the reports folder the scripts and style sheets that the report pages link, and only
 * those that are not there yet. The sorting script finds the clicked header cell and reorders the
 * table body by that column's key. It breaks ties by the row's earlier position, so equal rows
 * keep their order. Numbers and dates that cannot be parsed sort lowest. The table style sheet is
 * built from TableStyle and keys on the onclick attribute, so it styles only the sortable table.
 * The remaining files carry almost nothing and exist only so that the pages' links resolve.
 */
#include "report/ReportSupportFiles.h"

#include <utility>
#include <vector>

#include "platform/Files.h"

namespace tessera {
namespace {

// Sorts the body of a report table by the clicked header cell. Arrows are Unicode characters,
// which every browser has, rather than letters of a symbol font.
constexpr const char* kTableSortJs =
    R"js(// Column sorting of the report tables: a click on a header cell sorts the rows by that column
// (text without regard to case, "Number" by value, "Date" by time); a second click reverses.
function sortColumn(event) {
    var cell = event.target;
    while (cell && cell.tagName !== 'TD' && cell.tagName !== 'TH') cell = cell.parentNode;
    if (!cell || cell.parentNode.parentNode.tagName !== 'THEAD') return;
    var table = cell.parentNode.parentNode.parentNode;
    var body = table.tBodies[0];
    if (!body) return;
    var column = cell.cellIndex;
    var descending = table.sortedColumn === column && !table.sortedDescending;
    var keyOf = sortKey(cell.getAttribute('type'));
    var entries = [];
    for (var i = 0; i < body.rows.length; i++) {
        var target = body.rows[i].cells[column];
        entries.push({row: body.rows[i], key: keyOf(target ? target.textContent : ''), at: i});
    }
    entries.sort(function (a, b) {
        var order = a.key < b.key ? -1 : (a.key > b.key ? 1 : 0);
        return (descending ? -order : order) || a.at - b.at;
    });
    for (var j = 0; j < entries.length; j++) body.appendChild(entries[j].row);
    table.sortedColumn = column;
    table.sortedDescending = descending;
    showSortArrow(table, cell, descending);
}

function sortKey(type) {
    if (type === 'Number') {
        return function (text) {
            var value = parseFloat(text.replace(/[^0-9eE+.\-]/g, ''));
            return isNaN(value) ? -Infinity : value;
        };
    }
    if (type === 'Date') {
        return function (text) {
            var time = Date.parse(text.trim());
            return isNaN(time) ? -Infinity : time;
        };
    }
    return function (text) { return text.trim().toLowerCase(); };
}

function showSortArrow(table, cell, descending) {
    var old = table.querySelectorAll('thead .sortarrow');
    for (var i = 0; i < old.length; i++) old[i].parentNode.removeChild(old[i]);
    var arrow = document.createElement('span');
    arrow.className = 'sortarrow';
    arrow.textContent = descending ? '\u25BC' : '\u25B2';
    cell.appendChild(arrow);
}
)js";

// Only the sortable report table carries the click handler, so the style keys on it and
// leaves the summary and navigation tables plain.
std::string TableSortCss(const TableStyle& style) {
    // The sizes are taken as pixels, so the default ContentFontSize of 12 writes "font-size:
    // 12px".
    const std::string size = std::to_string(style.ContentFontSize);
    return "table[onclick] { border: 1px solid cornflowerblue; border-collapse: separate; }\n"
           "table[onclick] td { border: 1px solid cornflowerblue; font-size: " +
           size + "px; background-color: " + style.TableBgColor +
           "; }\n"
           "table[onclick] thead td { padding-top: 8px; height: 16px; cursor: pointer; "
           "font-size: " +
           std::to_string(style.ColumnTitleSize) + "px; background-color: " + style.TitleBgColor +
           "; }\n"
           ".sortarrow { font-size: 14px; color: black; padding-left: 4px; }\n";
}

// Sets only the font and margin of the page body.
constexpr const char* kAlmanacCss =
    "body { font-family: Verdana, Arial, Helvetica, sans-serif; margin: 8px; }\n";
// Holds only a comment line, so a page that loads the script runs nothing.
constexpr const char* kAlmanacJs =
    "// Shared by the report pages; they need nothing from it yet.\n";
// One empty body serves both linked script names.
constexpr const char* kLinkedStub = "// Linked by the report pages; intentionally empty.\n";

}  // namespace

void WriteMissingSupportFiles(const std::filesystem::path& folder, const TableStyle& style) {
    // Each pair is a file name in the folder and its full contents. The style sheet is built on
    // every call, even when it will not be written.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"tablesort.js", kTableSortJs},   {"tablesort.css", TableSortCss(style)},
        {"Almanac.css", kAlmanacCss},     {"Almanac.js", kAlmanacJs},
        {"DEFINEREPORT.js", kLinkedStub}, {"ehlpdhtm.js", kLinkedStub},
    };
    for (const auto& [name, contents] : files) {
        // An existing file is never rewritten, so a changed TableStyle does not reach a
        // tablesort.css that is already there.
        if (!std::filesystem::exists(folder / name)) WriteNewFile(folder / name, contents);
    }
}

}  // namespace tessera

/*
 * Writes Tables and Records either as plain text (tab-separated cells, "Label: value" lines) or as
 * JSON built with the Json helpers. Table::Json makes one object per row, keyed by column name,
 * with every cell a JSON string. Record::Print puts each part table's JSON array under its label.
 * AddOutputOptions hands back a shared OutputOptions that CLI11 fills while parsing, so command
 * callbacks capture the pointer and read it when they run.
 */
#include "cli/Output.h"

#include "cli/Json.h"

namespace tessera::cli {
namespace {

void PrintCells(std::ostream& out, const std::vector<std::string>& cells) {
    // A tab goes between cells, never before the first one, and the newline is always written, so
    // a row with no cells prints an empty line.
    for (std::size_t i = 0; i < cells.size(); ++i) out << (i ? "\t" : "") << cells[i];
    out << "\n";
}

}  // namespace

std::shared_ptr<OutputOptions> AddOutputOptions(CLI::App& command, bool list) {
    auto options = std::make_shared<OutputOptions>();
    auto* json = command.add_flag("--json", options->json, "Write JSON, for scripts");
    // Only list commands get --no-header, and it excludes --json.
    if (list)
        command.add_flag("--no-header", options->noHeader, "Rows only, for scripts")
            ->excludes(json);
    return options;
}

std::string Table::Json() const {
    std::vector<std::string> objects;
    for (const auto& row : rows_) {
        std::vector<std::pair<std::string, std::string>> members;
        // Cells beyond the number of columns are dropped, and a short row gets fewer keys. For
        // example, columns {"Role","Name"} and row {"manager"} give an object with Role only.
        for (std::size_t i = 0; i < columns_.size() && i < row.size(); ++i)
            members.emplace_back(columns_[i], JsonString(row[i]));
        objects.push_back(JsonObject(members));
    }
    return JsonArray(objects);
}

void Table::Print(std::ostream& out, const OutputOptions& options) const {
    // JSON ignores noHeader.
    if (options.json) {
        out << Json() << "\n";
        return;
    }
    // An empty list prints "none" for people; with --no-header it prints nothing, so a script
    // reads zero rows.
    if (rows_.empty()) {
        if (!options.noHeader) out << "none\n";
        return;
    }
    if (!options.noHeader) PrintCells(out, columns_);
    for (const auto& row : rows_) PrintCells(out, row);
}

void Table::PrintRows(std::ostream& out, const std::string& prefix) const {
    for (const auto& row : rows_) {
        out << prefix;
        PrintCells(out, row);
    }
}

void Record::Print(std::ostream& out, const OutputOptions& options) const {
    if (options.json) {
        std::vector<std::pair<std::string, std::string>> members;
        for (const auto& [label, value] : fields_) members.emplace_back(label, JsonString(value));
        for (const auto& [label, table] : parts_) members.emplace_back(label, table.Json());
        out << JsonObject(members) << "\n";
        return;
    }
    for (const auto& [label, value] : fields_) out << label << ": " << value << "\n";
    // In text mode an empty part table prints nothing at all, not "none".
    for (const auto& [label, table] : parts_) table.PrintRows(out, label + ": ");
}

std::string NameList(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    std::string out;
    // The separator test looks at the text built so far: {"a","b"} gives "a, b", and a leading
    // empty name adds no separator.
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace tessera::cli

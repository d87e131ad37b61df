#pragma once
// How lists and single records are written: columns with a header line, "none" for an empty
// list, or JSON for scripts.

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tessera::cli {

struct OutputOptions {
    bool noHeader = false;
    bool json = false;
};

// --json, and for a list also --no-header.
std::shared_ptr<OutputOptions> AddOutputOptions(CLI::App& command, bool list);

// Rows of tab-separated cells under named columns (the JSON keys too).
class Table {
public:
    explicit Table(std::vector<std::string> columns) : columns_(std::move(columns)) {}
    void Add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    bool Empty() const { return rows_.empty(); }
    std::string Json() const;
    // The header unless --no-header, then the rows; "none" when there are none, except to a
    // script (--no-header), which gets nothing.
    void Print(std::ostream& out, const OutputOptions& options) const;
    // Each row as prefix and its cells, without a header.
    void PrintRows(std::ostream& out, const std::string& prefix) const;

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// One thing's fields as "Label: value" lines, and lists of its parts.
class Record {
public:
    void Add(std::string label, std::string value) {
        fields_.emplace_back(std::move(label), std::move(value));
    }
    // Written as "Label: cells" lines, or as a JSON array under the label.
    void Add(std::string label, Table parts) {
        parts_.emplace_back(std::move(label), std::move(parts));
    }
    void Print(std::ostream& out, const OutputOptions& options) const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
    std::vector<std::pair<std::string, Table>> parts_;
};

// Names joined by ", ", or "none".
std::string NameList(const std::vector<std::string>& names);

}  // namespace tessera::cli

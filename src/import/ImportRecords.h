#pragma once
// Splits an import file's text into records: lines when the file holds a line break anywhere,
// whatever the length of its lines; a file without any line break is cut into runs of text that
// end at the delimiter completing the layout's number of columns.

#include <cstddef>
#include <optional>
#include <string>

namespace tessera {

class ImportRecords {
public:
    ImportRecords(std::string contents, std::string delimiter, std::size_t columns);

    // Skips lines at the top; only line records have lines to skip.
    void SkipLines(int count);
    // The next record without its terminator; nullopt at the end of the file. An empty line is
    // a record, so the import can report it.
    std::optional<std::string> Next();
    // How much of the file has been read, 0 to 1.
    double Fraction() const;

private:
    std::optional<std::string> NextLine();
    std::optional<std::string> NextCounted();

    std::string contents_;
    std::string delimiter_;
    std::size_t columns_;
    bool lineRecords_;
    std::size_t position_ = 0;
};

}  // namespace tessera

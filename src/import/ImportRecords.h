#pragma once
// Splits an import file's text into records: lines when the file holds a line break anywhere,
// whatever the length of its lines; a file without any line break is cut into runs of text that
// end at the delimiter completing the layout's number of columns (delimiters inside a quoted
// field do not count). The text is read piece by piece and no more than kMaxRecordCharacters
// of a record are kept, so a file of any size, or one endless line, is read in little memory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace tessera {

// What an import file holds, learnt by reading it through once.
struct ImportFileKind {
    bool windows1252 = false;  // not UTF-8 as a whole
    bool lineBreaks = false;
    std::uintmax_t size = 0;
};

// Throws std::system_error when the file cannot be read.
ImportFileKind ScanImportFile(const std::filesystem::path& file);

class ImportRecords {
public:
    // Far beyond any record a person's fields fill.
    static constexpr std::size_t kMaxRecordCharacters = 64 * 1024;

    // Text already decoded.
    ImportRecords(std::string contents, std::string delimiter, std::size_t columns);
    // The file, decoded as a whole is (UTF-8, else Windows-1252); a UTF-8 byte order mark is
    // dropped. Throws std::system_error when it cannot be read.
    static ImportRecords Open(const std::filesystem::path& file, std::string delimiter,
                              std::size_t columns);

    // Skips lines at the top; only line records have lines to skip.
    void SkipLines(int count);
    // The next record without its terminator; nullopt at the end of the file. An empty line is
    // a record, so the import can report it.
    std::optional<std::string> Next();
    // Whether the record Next gave was longer than kMaxRecordCharacters; it then holds only its
    // first kMaxRecordCharacters characters.
    bool Cut() const { return cut_; }
    // How much of the file has been read, 0 to 1.
    double Fraction() const;

private:
    ImportRecords(std::unique_ptr<std::istream> in, std::uintmax_t size, bool windows1252,
                  bool lineRecords, std::string delimiter, std::size_t columns);

    bool Fill();
    bool More() { return at_ < buffer_.size() || Fill(); }
    bool Ensure(std::size_t count);
    void Begin();
    void Keep(std::string& record, char c);
    std::optional<std::string> NextLine(bool keep);
    std::optional<std::string> NextCounted();

    std::unique_ptr<std::istream> in_;
    std::uintmax_t size_;
    std::uintmax_t read_ = 0;
    bool windows1252_;
    bool lineRecords_;
    std::string delimiter_;
    std::size_t columns_;
    std::string buffer_;  // decoded text read ahead; what lies before at_ is used
    std::size_t at_ = 0;
    std::size_t characters_ = 0;  // of the record being read
    bool cut_ = false;
};

}  // namespace tessera

#include "import/ImportRecords.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "import/ImportText.h"

namespace tessera {
namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }
bool IsFollowingByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Records are lines when the first 2000 characters hold a line break, and also when a later
// line break comes before more text (a header of many columns); a long file whose records run
// on without breaks may still end with one.
class LineBreakScan {
public:
    static constexpr std::size_t kLook = 2000;
    void Add(std::string_view text) {
        for (const char c : text) {
            if (IsLineBreak(c)) {
                if (looked_ < kLook) found_ = true;
                pending_ = true;
            } else if (pending_) {
                found_ = true;
            }
            if (found_) return;
            if (!IsFollowingByte(c)) ++looked_;
        }
    }
    bool Found() const { return found_; }

private:
    std::size_t looked_ = 0;
    bool pending_ = false;
    bool found_ = false;
};

std::unique_ptr<std::ifstream> OpenFile(const std::filesystem::path& file) {
    auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
    std::error_code error;
    if (!*in || std::filesystem::is_directory(file, error)) {
        throw std::system_error(errno ? errno : EISDIR, std::generic_category(),
                                "cannot read " + file.string());
    }
    return in;
}

std::size_t ReadPiece(std::istream& in, std::string& piece) {
    piece.resize(kPieceBytes);
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    piece.resize(static_cast<std::size_t>(in.gcount()));
    return piece.size();
}

bool HasLineRecords(std::string_view text) {
    LineBreakScan scan;
    scan.Add(text);
    return scan.Found();
}

}  // namespace

ImportFileKind ScanImportFile(const std::filesystem::path& file) {
    const auto in = OpenFile(file);
    ImportFileKind kind;
    Utf8Scan utf8;
    std::string piece;
    LineBreakScan lineBreaks;
    while (ReadPiece(*in, piece) > 0) {
        kind.size += piece.size();
        utf8.Add(piece);
        if (!lineBreaks.Found()) lineBreaks.Add(piece);
    }
    kind.lineBreaks = lineBreaks.Found();
    if (in->bad()) {
        throw std::system_error(EIO, std::generic_category(), "cannot read " + file.string());
    }
    kind.windows1252 = !utf8.Valid();
    return kind;
}

ImportRecords::ImportRecords(std::string contents, std::string delimiter, std::size_t columns)
    : ImportRecords(nullptr, contents.size(), false, HasLineRecords(contents), std::move(delimiter),
                    columns) {
    in_ = std::make_unique<std::istringstream>(std::move(contents));
}

ImportRecords::ImportRecords(std::unique_ptr<std::istream> in, std::uintmax_t size,
                             bool windows1252, bool lineRecords, std::string delimiter,
                             std::size_t columns)
    : in_(std::move(in)),
      size_(size),
      windows1252_(windows1252),
      lineRecords_(lineRecords),
      delimiter_(std::move(delimiter)),
      columns_(std::max<std::size_t>(columns, 1)) {}

ImportRecords ImportRecords::Open(const std::filesystem::path& file, std::string delimiter,
                                  std::size_t columns) {
    const ImportFileKind kind = ScanImportFile(file);
    auto in = OpenFile(file);
    ImportRecords records(std::move(in), kind.size, kind.windows1252, kind.lineBreaks,
                          std::move(delimiter), columns);
    std::string start(kUtf8ByteOrderMark.size(), '\0');
    records.in_->read(start.data(), static_cast<std::streamsize>(start.size()));
    if (start == kUtf8ByteOrderMark) {
        records.read_ = start.size();
    } else {
        records.in_->clear();
        records.in_->seekg(0);
    }
    return records;
}

// Drops the text used so far and reads the next piece; false at the end of the file.
bool ImportRecords::Fill() {
    buffer_.erase(0, at_);
    at_ = 0;
    std::string piece;
    if (ReadPiece(*in_, piece) == 0) return false;
    read_ += piece.size();
    buffer_ += windows1252_ ? FromImportCodePage(piece) : piece;
    return true;
}

// At least count characters of text ahead, unless the file ends first.
bool ImportRecords::Ensure(std::size_t count) {
    while (buffer_.size() - at_ < count) {
        if (!Fill()) return false;
    }
    return true;
}

void ImportRecords::Begin() {
    characters_ = 0;
    cut_ = false;
}

// Keeps the record's characters up to the limit; the rest is only read past.
void ImportRecords::Keep(std::string& record, char c) {
    if (cut_) return;
    if (!IsFollowingByte(c) && ++characters_ > kMaxRecordCharacters) {
        cut_ = true;
        return;
    }
    record += c;
}

void ImportRecords::SkipLines(int count) {
    if (!lineRecords_) return;
    for (int skipped = 0; skipped < count && NextLine(false); ++skipped) {
    }
}

std::optional<std::string> ImportRecords::Next() {
    return lineRecords_ ? NextLine(true) : NextCounted();
}

// CR LF, LF and a lone CR each end a line.
std::optional<std::string> ImportRecords::NextLine(bool keep) {
    if (!More()) return std::nullopt;
    Begin();
    std::string line;
    while (More()) {
        const auto end = std::find_if(buffer_.begin() + static_cast<std::ptrdiff_t>(at_),
                                      buffer_.end(), IsLineBreak);
        const auto endIndex = static_cast<std::size_t>(end - buffer_.begin());
        if (keep) {
            for (std::size_t i = at_; i < endIndex && !cut_; ++i) Keep(line, buffer_[i]);
        }
        at_ = endIndex;
        if (end == buffer_.end()) continue;
        const char terminator = buffer_[at_++];
        if (terminator == '\r' && More() && buffer_[at_] == '\n') ++at_;
        break;
    }
    return line;
}

// A quote opens a quoted field only at the field's start; within one, "" is a quote of the
// text. A quoted field never closed runs to the end of the file.
std::optional<std::string> ImportRecords::NextCounted() {
    if (!More()) return std::nullopt;
    Begin();
    const bool quoting = delimiter_ != "\"";
    std::string record;
    std::size_t delimiters = 0;
    bool fieldStart = true;
    bool quoted = false;
    bool justClosed = false;
    while (More()) {
        if (!quoted && Ensure(delimiter_.size()) &&
            buffer_.compare(at_, delimiter_.size(), delimiter_) == 0) {
            at_ += delimiter_.size();
            if (++delimiters == columns_) return record;
            for (const char c : delimiter_) Keep(record, c);
            fieldStart = true;
            justClosed = false;
            continue;
        }
        const char c = buffer_[at_++];
        if (quoting && c == '"') {
            if (quoted) {
                quoted = false;
                justClosed = true;
            } else if (fieldStart || justClosed) {
                quoted = true;
                justClosed = false;
            }
        } else {
            justClosed = false;
        }
        fieldStart = false;
        Keep(record, c);
    }
    // The line break that ends the file is not part of its last record.
    while (!record.empty() && IsLineBreak(record.back())) record.pop_back();
    if (record.empty()) return std::nullopt;
    return record;
}

// UTF-8 text ahead counts exactly; Windows-1252 text by the pieces read.
double ImportRecords::Fraction() const {
    if (size_ == 0) return 1;
    const std::uintmax_t ahead = windows1252_ ? 0 : buffer_.size() - at_;
    const std::uintmax_t used = read_ - std::min<std::uintmax_t>(ahead, read_);
    return static_cast<double>(std::min(used, size_)) / static_cast<double>(size_);
}

}  // namespace tessera

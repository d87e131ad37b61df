#pragma once
// The text of an import file. Files come from other systems as UTF-8 or as Windows-1252; the
// program keeps UTF-8, so each file is decoded as a whole by what it holds.

#include <string>
#include <string_view>
#include <vector>

namespace tessera {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The file's text as UTF-8: a UTF-8 byte order mark is dropped; a file that is not valid UTF-8
// as a whole is read as Windows-1252, NUL and other control bytes kept as they are.
std::string DecodeImportText(std::string_view bytes);

// The delimiter's character code (Windows-1252, as layouts store it) as UTF-8 text.
std::string DelimiterText(int code);

// A byte of the file's own code page per character; NUL and other control bytes kept.
std::string FromImportCodePage(std::string_view bytes);

// Whether bytes given piece by piece are UTF-8 as a whole; a sequence may be cut between pieces.
class Utf8Scan {
public:
    void Add(std::string_view bytes);
    // Valid once every piece has been added.
    bool Valid() const { return valid_ && carry_.empty(); }

private:
    std::string carry_;  // the start of a sequence the next piece may complete
    bool valid_ = true;
};

struct SplitRecord {
    std::vector<std::string> fields;
    bool unclosedQuote = false;  // the last field opened a quote that the record never closes
};

// The fields of a record. A field that starts with a double quote is quoted: it runs to the
// next lone quote, delimiters included, and "" in it stands for one quote; text after the
// closing quote up to the delimiter is kept as it is. Quotes elsewhere are plain characters,
// and so is every quote when the quote itself is the delimiter.
SplitRecord SplitRecordFields(std::string_view record, std::string_view delimiter);
std::vector<std::string> SplitFields(std::string_view record, std::string_view delimiter);

// Whether the value holds a control character other than TAB (C0, DEL or C1).
bool HasControlCharacter(std::string_view value);

}  // namespace tessera

/*
 * Decodes import bytes and splits records into fields. Text is kept as UTF-8 when well formed and
 * otherwise read as Windows-1252 through FromCodePage. FromCodePage passes ASCII bytes, NUL
 * included, through unchanged and converts each higher byte on its own. Utf8Scan judges a file
 * piece by piece and carries an incomplete sequence at a piece's end into the next call.
 * SplitRecordFields undoes the same quoting that ImportRecords honours when counting delimiters.
 */
#include "import/ImportText.h"

#include "base/Windows1252.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// FromWindows1252 turns NUL into "?", which would hide it from the control character check.
std::string FromCodePage(std::string_view bytes) {
    std::string text;
    // Only a lower bound: a byte above 0x7F may become several UTF-8 bytes.
    text.reserve(bytes.size());
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80) {
            text += c;
        } else {
            text += FromWindows1252(std::string_view(&c, 1));
        }
    }
    return text;
}

}  // namespace

std::string DecodeImportText(std::string_view bytes) {
    // The byte order mark is dropped before the UTF-8 test, so it never reaches the decoded text.
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    if (IsWellFormedUtf8(bytes)) return std::string(bytes);
    return FromCodePage(bytes);
}

std::string DelimiterText(int code) {
    // A code above 127 becomes the UTF-8 form of that Windows-1252 character, so it matches the
    // file's text decoded the same way.
    return FromCodePage(std::string(1, static_cast<char>(code)));
}

std::string FromImportCodePage(std::string_view bytes) { return FromCodePage(bytes); }

void Utf8Scan::Add(std::string_view bytes) {
    // Once invalid, the scan stays invalid and ignores later pieces.
    if (!valid_) return;
    std::string joined;
    if (!carry_.empty()) {
        joined = carry_ + std::string(bytes);
        bytes = joined;
        carry_.clear();
    }
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        // Too few bytes left to judge: the next piece decides.
        if (bytes.size() - i < 4) {
            carry_.assign(bytes.substr(i));
        } else {
            // With four or more bytes left, a zero length means a malformed sequence rather than
            // one cut by the piece boundary.
            valid_ = false;
        }
        return;
    }
}

SplitRecord SplitRecordFields(std::string_view record, std::string_view delimiter) {
    SplitRecord split;
    // When the delimiter is itself a quote, quotes have no special meaning.
    const bool quoting = delimiter != "\"";
    for (std::size_t start = 0;;) {
        std::string field;
        // A quote opens a quoted field only as the field's first character; elsewhere it is
        // ordinary text.
        if (quoting && start < record.size() && record[start] == '"') {
            for (std::size_t i = start + 1;;) {
                const std::size_t quote = record.find('"', i);
                if (quote == std::string_view::npos) {
                    field.append(record.substr(i));
                    split.fields.push_back(std::move(field));
                    // An unclosed quote takes the rest of the record as the last field, and this
                    // is reported through unclosedQuote.
                    split.unclosedQuote = true;
                    return split;
                }
                field.append(record.substr(i, quote - i));
                // Two quotes in a row stand for one quote in the text, so "a""b" gives a"b.
                if (quote + 1 < record.size() && record[quote + 1] == '"') {
                    field += '"';
                    i = quote + 2;
                    continue;
                }
                // Text after the closing quote, up to the next delimiter, is appended as it is, so
                // "ab"c, gives abc.
                start = quote + 1;
                break;
            }
        }
        // An empty record gives one empty field, and a trailing delimiter gives a final empty
        // field.
        const std::size_t end = record.find(delimiter, start);
        if (end == std::string_view::npos) {
            field.append(record.substr(start));
            split.fields.push_back(std::move(field));
            return split;
        }
        field.append(record.substr(start, end - start));
        split.fields.push_back(std::move(field));
        start = end + delimiter.size();
    }
}

std::vector<std::string> SplitFields(std::string_view record, std::string_view delimiter) {
    return SplitRecordFields(record, delimiter).fields;
}

bool HasControlCharacter(std::string_view value) {
    // Tabs are allowed; every other character IsControlChar accepts is reported.
    for (const std::string_view character : SplitChars(value))
        if (character != "\t" && IsControlChar(character)) return true;
    return false;
}

}  // namespace tessera

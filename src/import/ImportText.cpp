#include "import/ImportText.h"

#include "base/Windows1252.h"

namespace tessera {
namespace {

unsigned char Byte(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence starting at i, 0 when there is none: no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const unsigned char lead = Byte(text, i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    const unsigned char second = Byte(text, i + 1);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!IsContinuation(Byte(text, i + k))) return 0;
    }
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// FromWindows1252 turns NUL into "?", which would hide it from the control character check.
std::string FromCodePage(std::string_view bytes) {
    std::string text;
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
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return FromCodePage(bytes);
}

std::string DelimiterText(int code) {
    return FromCodePage(std::string(1, static_cast<char>(code)));
}

std::string FromImportCodePage(std::string_view bytes) { return FromCodePage(bytes); }

void Utf8Scan::Add(std::string_view bytes) {
    if (!valid_) return;
    std::string joined;
    if (!carry_.empty()) {
        joined = carry_ + std::string(bytes);
        bytes = joined;
        carry_.clear();
    }
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        // Too few bytes left to judge: the next piece decides.
        if (bytes.size() - i < 4) {
            carry_.assign(bytes.substr(i));
        } else {
            valid_ = false;
        }
        return;
    }
}

SplitRecord SplitRecordFields(std::string_view record, std::string_view delimiter) {
    SplitRecord split;
    const bool quoting = delimiter != "\"";
    for (std::size_t start = 0;;) {
        std::string field;
        if (quoting && start < record.size() && record[start] == '"') {
            for (std::size_t i = start + 1;;) {
                const std::size_t quote = record.find('"', i);
                if (quote == std::string_view::npos) {
                    field.append(record.substr(i));
                    split.fields.push_back(std::move(field));
                    split.unclosedQuote = true;
                    return split;
                }
                field.append(record.substr(i, quote - i));
                if (quote + 1 < record.size() && record[quote + 1] == '"') {
                    field += '"';
                    i = quote + 2;
                    continue;
                }
                start = quote + 1;
                break;
            }
        }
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
    for (std::size_t i = 0; i < value.size(); ++i) {
        const unsigned char byte = Byte(value, i);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return true;
        // C1 controls, U+0080 to U+009F, are C2 80 to C2 9F.
        if (byte == 0xC2 && i + 1 < value.size() && Byte(value, i + 1) < 0xA0 &&
            IsContinuation(Byte(value, i + 1))) {
            return true;
        }
    }
    return false;
}

}  // namespace tessera

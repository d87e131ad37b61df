/*
 * Byte-level helpers for UTF-8 text: ASCII trimming and case work, counting and cutting characters
 * by their lead bytes, checking and repairing sequences, splitting, replacing and hex formatting.
 * The character functions treat every byte that is not 10xxxxxx as the start of a character. On
 * well-formed text they therefore agree with Utf8SequenceAt, the strict check that
 * IsWellFormedUtf8 and RepairUtf8 rely on. Returned string_views point into the caller's text.
 */
#include "platform/TextUtil.h"

#include <algorithm>
#include <cstdio>

namespace tessera {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
// Only A to Z and a to z change; every byte of a multi-byte UTF-8 character is 0x80 or above and
// passes through intact.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Strips only ASCII space, tab, CR and LF; the result views the input's buffer.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string ToLowerAscii(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), LowerAscii);
    return result;
}

std::string ToUpperAscii(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), UpperAscii);
    return result;
}

// Case is folded for ASCII letters only; other bytes must match exactly.
bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool IsAllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t CharCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The cut falls on the lead byte of character count+1, so it never splits a sequence: "héllo" with
// count 2 stops at byte 3 and gives "hé". A text with no more characters than count is returned
// whole.
std::string_view LeftChars(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i]) && seen++ == count) return text.substr(0, i);
    }
    return text;
}

// A piece ends before each non-continuation byte; byte 0 always starts one, and an empty text
// gives no pieces.
std::vector<std::string_view> SplitChars(std::string_view text) {
    std::vector<std::string_view> chars;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || !IsContinuationByte(text[i])) {
            chars.push_back(text.substr(start, i - start));
            start = i;
        }
    }
    return chars;
}

// i must be below text.size(). Leads C0 and C1 could only start overlong forms and F5 up would
// pass U+10FFFF, so both give 0 before any continuation byte is read.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if (!IsContinuationByte(text[i + k])) return 0;
    const unsigned char second = byte(i + 1);
    // Overlong forms, UTF-16 surrogates and code points beyond U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string RepairUtf8(std::string_view text) {
    if (IsWellFormedUtf8(text)) return std::string(text);
    std::string repaired;
    repaired.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0) {
            repaired += '?';
            ++i;
        } else {
            repaired.append(text.substr(i, length));
            i += length;
        }
    }
    return repaired;
}

bool IsControlChar(std::string_view ch) {
    if (ch.empty()) return false;
    const auto lead = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1) return lead < 0x20 || lead == 0x7F;
    return ch.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0;
}

// Every separator ends a part: "a,,b" gives three parts, "a," gives "a" and "", and an empty text
// gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The search resumes after the inserted text, so a replacement that contains from is not replaced
// again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
}

// Pieces past max are counted but not stored, so a return above max tells the caller out was too
// small.
std::size_t SplitInto(std::string_view text, char separator, std::string_view* out,
                      std::size_t max) {
    std::size_t count = 0;
    while (true) {
        const std::size_t end = text.find(separator);
        if (count < max) out[count] = text.substr(0, end);
        ++count;
        if (end == std::string_view::npos) return count;
        text.remove_prefix(end + 1);
    }
}

// With width 4, 0x12345 prints as "12345" and is cut to "2345"; width 0 prints only the digits
// needed, "0" for zero.
std::string Hex(unsigned long long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*llX", width, value);
    const std::string full = text;
    return width > 0 && full.size() > static_cast<std::size_t>(width)
               ? full.substr(full.size() - width)
               : full;
}

}  // namespace tessera

#include "base/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/TextUtil.h"

namespace tessera {
namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code point at i, moving i past it. A byte that starts no well-formed sequence is "?" by
// itself: the bytes after it (a field separator, a digit) are read as their own characters.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const std::size_t length = Utf8SequenceAt(text, i);
    const auto byte = static_cast<unsigned char>(text[i]);
    if (length == 0) {
        ++i;
        return U'?';
    }
    char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return code;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string ToWindows1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t code = NextCodePoint(utf8, i);
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes += static_cast<char>(code);
            continue;
        }
        char mapped = '?';
        for (std::size_t k = 0; k < kHighControls.size(); ++k) {
            if (kHighControls[k] == code) mapped = static_cast<char>(0x80 + k);
        }
        bytes += mapped;
    }
    return bytes;
}

std::string FromWindows1252(std::string_view bytes) {
    // Plain ASCII, by far the most common, is the same in both.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0; }))
        return std::string(bytes);
    std::string utf8;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t code = byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
        AppendUtf8(utf8, code ? code : U'?');
    }
    return utf8;
}

}  // namespace tessera

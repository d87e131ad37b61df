#pragma once
// Small text helpers shared by every subsystem. Texts are UTF-8; lengths count characters.

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

std::string_view Trim(std::string_view text);
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
bool IEquals(std::string_view a, std::string_view b);
bool IsAllDigits(std::string_view text);
// Upper-case hexadecimal with leading zeros to width digits; a longer number keeps only its
// last width digits. Width 0: as many digits as the number needs.
std::string Hex(unsigned long long value, int width);

// The whole text as a whole number in the given base: no blanks, no "+", a "-" only for signed
// types; nullopt for anything else, including a number that does not fit in T. Never throws.
template <std::integral T>
std::optional<T> ParseInteger(std::string_view text, int base = 10) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || last != end) return std::nullopt;
    return value;
}

// Number of characters (code points) in UTF-8 text.
std::size_t CharCount(std::string_view text);
// The first `count` characters of UTF-8 text.
std::string_view LeftChars(std::string_view text, std::size_t count);
// The characters of UTF-8 text, each as its own string.
std::vector<std::string_view> SplitChars(std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at text[i]; 0 when none does (a stray
// continuation byte, a cut-short or overlong sequence, a surrogate, a code point past U+10FFFF).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i);
bool IsWellFormedUtf8(std::string_view text);
// Every byte that starts no well-formed sequence becomes "?"; the bytes after it are kept, so
// a separator behind a broken character survives.
std::string RepairUtf8(std::string_view text);
// C0 controls, DEL and C1 controls (U+0080 to U+009F); ch is one character, as SplitChars gives.
bool IsControlChar(std::string_view ch);

std::vector<std::string> Split(std::string_view text, char separator);
// The parts with the separator between them: "a, b, c".
template <typename Parts>
std::string JoinTexts(const Parts& parts, std::string_view separator) {
    std::string joined;
    bool first = true;
    for (const auto& part : parts) {
        if (!first) joined += separator;
        joined += part;
        first = false;
    }
    return joined;
}
// Splits text at separator into out without copying, keeping at most max pieces; returns how
// many pieces the text has.
std::size_t SplitInto(std::string_view text, char separator, std::string_view* out,
                      std::size_t max);
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace tessera

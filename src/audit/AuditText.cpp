#include "audit/AuditText.h"

namespace tessera {
namespace {

unsigned char ByteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

// The length of the well-formed UTF-8 sequence at i, 0 when there is none.
std::size_t SequenceAt(std::string_view text, std::size_t i) {
    const unsigned char lead = ByteAt(text, i);
    if (lead < 0x80) return 1;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((ByteAt(text, i + k) & 0xC0) != 0x80) return 0;
    const unsigned char second = ByteAt(text, i + 1);
    // Overlong forms, UTF-16 surrogates and code points beyond U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

// C0, DEL and C1 (U+0080 to U+009F, C2 80 to C2 9F).
bool IsControl(std::string_view text, std::size_t i, std::size_t length) {
    const unsigned char lead = ByteAt(text, i);
    return (length == 1 && (lead < 0x20 || lead == 0x7F)) ||
           (length == 2 && lead == 0xC2 && ByteAt(text, i + 1) < 0xA0);
}

}  // namespace

std::string AuditText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = SequenceAt(utf8, i);
        if (length == 0 || IsControl(utf8, i, length)) {
            text += '?';
            i += length == 0 ? 1 : length;
        } else {
            text.append(utf8.substr(i, length));
            i += length;
        }
    }
    return text;
}

}  // namespace tessera

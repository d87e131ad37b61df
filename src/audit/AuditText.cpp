/*
 * Copies UTF-8 one sequence at a time. A byte that begins no valid sequence (length 0) is replaced
 * by "?" and the scan moves on one byte, while control characters become "?" whole.
 */
#include "audit/AuditText.h"

#include "platform/TextUtil.h"

namespace tessera {

std::string AuditText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = Utf8SequenceAt(utf8, i);
        const std::string_view character = utf8.substr(i, length == 0 ? 1 : length);
        if (length == 0 || IsControlChar(character)) {
            text += '?';
        } else {
            text.append(character);
        }
        i += character.size();
    }
    return text;
}

}  // namespace tessera

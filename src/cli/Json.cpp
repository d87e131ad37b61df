/*
 * Builds JSON text by hand. JsonString quotes and escapes one text, and JsonObject and JsonArray
 * join values that are already JSON without checking them. Objects stay on one line with ", "
 * between members, while arrays put each element after the first on a new line.
 */
#include "cli/Json.h"

#include <cstdio>

namespace tessera::cli {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    // Works byte by byte; bytes of 0x80 and above, such as UTF-8 sequences, are copied unchanged.
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    // Six characters plus the terminating null fit in eight.
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string out = "{";
    for (const auto& [key, value] : members) {
        // A length above 1 means a member follows "{", so every member except the first is
        // preceded by ", ".
        if (out.size() > 1) out += ", ";
        out += JsonString(key) + ": " + value;
    }
    return out + "}";
}

std::string JsonArray(const std::vector<std::string>& values) {
    std::string out = "[";
    for (const std::string& value : values) {
        // ",\n " starts each later element on a new line, indented one space to sit under the "[".
        if (out.size() > 1) out += ",\n ";
        out += value;
    }
    return out + "]";
}

}  // namespace tessera::cli

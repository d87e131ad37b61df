#include "audit/TarnexAuditFile.h"

#include <charconv>

#include "platform/TextUtil.h"
#include "base/Windows1252.h"

namespace tessera {
namespace {

constexpr OleDate kUnixEpoch = 25569.0;

std::optional<long long> Seconds(std::string_view text) {
    text = Trim(text);
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> TarnexGlobalId(const std::string& fileName) {
    if (fileName.size() < 8) return std::nullopt;
    std::int32_t id = 0;
    const char* first = fileName.data() + 4;
    const auto [last, error] = std::from_chars(first, first + 4, id, 16);
    if (error != std::errc() || last != first + 4) return std::nullopt;
    return id;
}

TarnexAuditFile ReadTarnexAuditFile(std::string_view bytes) {
    TarnexAuditFile file;
    for (std::string line : Split(bytes, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto comma = line.find(',');
        const auto seconds = comma == std::string::npos
                                 ? std::nullopt
                                 : Seconds(std::string_view(line).substr(comma + 1));
        if (!seconds) {
            ++file.invalidLines;
            continue;
        }
        file.events.push_back({FromWindows1252(line.substr(0, 8)),
                               kUnixEpoch + static_cast<double>(*seconds) / 86400.0});
    }
    return file;
}

}  // namespace tessera

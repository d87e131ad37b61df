/*
 * Reads Tarnex audit files: the lock's global ID comes from the file name, and each nonblank line
 * gives a key of its first eight characters and a time converted from Unix seconds.
 */
#include "audit/TarnexAuditFile.h"

#include "audit/AuditDate.h"
#include "audit/AuditText.h"
#include "base/Windows1252.h"
#include "platform/TextUtil.h"

namespace tessera {

// Characters 5 to 8 are read in base 16, so "AB1200FF.TXA" gives 0x00FF, which is 255.
std::optional<std::int32_t> TarnexGlobalId(const std::string& fileName) {
    if (fileName.size() < 8) return std::nullopt;
    return ParseInteger<std::int32_t>(std::string_view(fileName).substr(4, 4), 16);
}

TarnexAuditFile ReadTarnexAuditFile(std::string_view bytes) {
    TarnexAuditFile file;
    for (std::string line : Split(bytes, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto comma = line.find(',');
        const auto seconds =
            comma == std::string::npos
                ? std::nullopt
                : ParseInteger<long long>(Trim(std::string_view(line).substr(comma + 1)));
        const auto when = seconds ? AuditMomentOfUnixSeconds(*seconds) : std::nullopt;
        // A line with no comma, no number after the comma, or seconds that
        // AuditMomentOfUnixSeconds rejects is counted, not read.
        if (!when) {
            ++file.invalidLines;
            continue;
        }
        file.events.push_back({AuditText(FromWindows1252(line.substr(0, 8))), *when});
    }
    return file;
}

}  // namespace tessera

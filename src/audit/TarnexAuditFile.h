#pragma once
// Tarnex audit files (*.TXA): the lock's global ID in characters 5 to 8 of the name (hex);
// lines "KEYVALUE,SECONDS" with the event time in seconds since 1 January 1970.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OleDate.h"

namespace tessera {

struct TarnexEvent {
    std::string key;  // the first 8 characters of the line
    OleDate when = 0;
};

struct TarnexAuditFile {
    std::vector<TarnexEvent> events;
    std::int64_t invalidLines = 0;  // no number of seconds after the comma, or not a date
};

std::optional<std::int32_t> TarnexGlobalId(const std::string& fileName);
TarnexAuditFile ReadTarnexAuditFile(std::string_view bytes);

}  // namespace tessera

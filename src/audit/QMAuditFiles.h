#pragma once
// Reading the text audit files of the offline locks (Windows-1252, one event per line):
// columns 5 to 40 the event text or name, columns 41 to 62 the date field. A line too short
// to hold an event, or whose date field names no real moment, is not read but noted by its
// number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audit/AuditEntry.h"

namespace tessera {

struct UnresolvedEvent {
    std::optional<long long> slot;  // set for a "User#" event
    std::string text;               // the event text of an event without a user
    OleDate date = 0;
};

struct UnresolvedAuditFile {
    std::string stamp;  // the generation timestamp of the door file the lock carried
    std::vector<UnresolvedEvent> events;
    std::vector<std::size_t> badLines;  // numbered from 1
};

struct ResolvedAuditFile {
    AuditEntries entries;
    std::vector<std::size_t> badLines;  // numbered from 1
};

// Header: eight comma-separated fields (the first ends with the timestamp); then events.
UnresolvedAuditFile ReadUnresolvedAuditFile(std::string_view bytes);
// Header: up to the first "-----" line and one more; an "Invalid User Attempt" line stands
// for the line after it, stored with function "A".
ResolvedAuditFile ReadResolvedAuditFile(std::string_view bytes, std::int32_t doorNumber);

}  // namespace tessera

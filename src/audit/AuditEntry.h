#pragma once
// One audit event on its way from an audit file into the Audits table.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/OleDate.h"

namespace tessera {

struct AuditEntry {
    std::int32_t DoorNumber = 0;
    std::string Function;  // stored as " " when empty
    std::string Name;
    OleDate EventDate = 0;
    bool operator==(const AuditEntry&) const = default;
};

using AuditEntries = std::vector<AuditEntry>;

// What the collection did with one file, for the person's summary.
struct AuditFileResult {
    std::string file;
    std::int64_t stored = 0;
    std::int64_t duplicates = 0;
    std::int64_t skipped = 0;  // lines or records that could not be read or stored
    // Lines set aside in keptIn to be stored once they can be (the monitor's events).
    std::int64_t kept = 0;
    std::string keptIn = {};
};

}  // namespace tessera

#pragma once
// One row of the Audits table: an event of a door.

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

}  // namespace tessera

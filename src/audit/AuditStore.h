#pragma once
// Adding audit entries to the Audits table, skipping those already stored. Each duplicate
// test is one indexed look-up, so storing grows linearly with the number of events.

#include <string>

#include "audit/AuditEntry.h"
#include "store/DBConnection.h"

namespace tessera {

enum class DuplicateRule {
    DateAndName,      // unresolved lock files: the door is not compared
    DoorDateAndName,  // resolved files, Palmgate QM and Tarnex entries
};

struct StoreCounts {
    std::int64_t stored = 0;
    std::int64_t duplicates = 0;
    std::int64_t rejected = 0;  // rows the table refuses (such as an empty name)
};

// All entries in one savepoint: either every new entry is stored or, on an engine failure
// (thrown), none is. A refused row is logged with badRecordLog and the rest go on.
StoreCounts StoreNewAudits(clsDBConnection& connection, const AuditEntries& entries,
                           DuplicateRule rule, const std::string& badRecordLog);

}  // namespace tessera

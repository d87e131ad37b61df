#pragma once
// Adding audit entries to the Audits table, skipping those already stored. Each duplicate
// test is one indexed look-up, so storing grows linearly with the number of events.

#include <SQLiteCpp/Database.h>

#include <string>

#include "app/Facility.h"
#include "audit/AuditEntry.h"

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

// All entries in one transaction: either every new entry is stored or, on an engine failure
// (thrown), none is. A refused row is logged with badRecordLog and the rest go on.
StoreCounts StoreNewAudits(SQLite::Database& db, const AuditEntries& entries, DuplicateRule rule,
                           const clsFacility& facility, const std::string& badRecordLog);

}  // namespace tessera

#pragma once
// The Audits table. Storing skips the entries already stored; each duplicate test is one
// indexed look-up, so storing grows linearly with the number of events. The operations throw
// on engine errors, for callers that run them inside the connection's Run and a transaction.

#include <cstdint>
#include <string>
#include <vector>

#include "store/AuditRecords.h"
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

// An audit with the name of its door ("" when the door is gone or has none).
struct NamedAudit {
    AuditEntry entry;
    std::string DoorName;
};

class AuditStore {
public:
    explicit AuditStore(clsDBConnection& connection) : connection_(connection) {}

    // All entries in one savepoint: either every new entry is stored or, on an engine failure
    // (thrown), none is. A refused row is logged with badRecordLog and the rest go on.
    StoreCounts StoreNewAudits(const AuditEntries& entries, DuplicateRule rule,
                               const std::string& badRecordLog);
    std::int64_t CountAudits();
    // Newest first, at most limit, of the door (0 for every door), dated in [since, until).
    AuditEntries GetAudits(std::int32_t door, OleDate since, OleDate until, std::int64_t limit);
    // The count oldest audits, and the removal of exactly those: both pick by the same order,
    // complete down to the row, so that events of the same second at the cut are neither kept
    // and removed nor removed unseen.
    std::vector<NamedAudit> GetOldestAudits(std::int64_t count);
    void DeleteOldestAudits(std::int64_t count);

private:
    clsDBConnection& connection_;
};

}  // namespace tessera

#include "audit/AuditStore.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

namespace tessera {
namespace {

const char* DuplicateQuery(DuplicateRule rule) {
    return rule == DuplicateRule::DateAndName
               ? "SELECT 1 FROM Audits WHERE AuDate = ?1 AND AuName = ?2 LIMIT 1"
               : "SELECT 1 FROM Audits WHERE AuDate = ?1 AND AuName = ?2 AND AuDoorNumber = ?3 "
                 "LIMIT 1";
}

bool IsDuplicate(SQLite::Statement& query, DuplicateRule rule, const AuditEntry& entry) {
    query.reset();
    query.bind(1, entry.EventDate);
    query.bind(2, entry.Name);
    if (rule == DuplicateRule::DoorDateAndName) query.bind(3, entry.DoorNumber);
    return query.executeStep();
}

// False when the table refuses the row; other failures throw.
bool Insert(SQLite::Statement& insert, const AuditEntry& entry) {
    insert.reset();
    insert.bind(1, entry.DoorNumber);
    insert.bind(2, entry.Function.empty() ? std::string(" ") : entry.Function);
    insert.bind(3, entry.Name);
    insert.bind(4, entry.EventDate);
    try {
        insert.exec();
        return true;
    } catch (const SQLite::Exception& error) {
        if ((error.getErrorCode() & 0xff) != SQLITE_CONSTRAINT) throw;
        return false;
    }
}

}  // namespace

StoreCounts StoreNewAudits(SQLite::Database& db, const AuditEntries& entries, DuplicateRule rule,
                           const clsFacility& facility, const std::string& badRecordLog) {
    StoreCounts counts;
    SQLite::Transaction transaction(db);
    SQLite::Statement duplicate(db, DuplicateQuery(rule));
    SQLite::Statement insert(
        db, "INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) VALUES (?, ?, ?, ?)");
    for (const auto& entry : entries) {
        if (IsDuplicate(duplicate, rule, entry)) {
            ++counts.duplicates;
        } else if (Insert(insert, entry)) {
            ++counts.stored;
        } else {
            ++counts.rejected;
            facility.WriteLogEntry(badRecordLog);
        }
    }
    transaction.commit();
    return counts;
}

}  // namespace tessera

/*
 * Stores door events in the Audits table and reads them back by date. StoreNewAudits adds a batch
 * in one transaction: a DuplicateTest skips entries already stored, compared by date and name or,
 * under the other rule, by door too, and rows the table refuses are counted and logged without
 * stopping the batch. The other methods count the audits, list them for a door and period newest
 * first, and list or delete the oldest ones. The statements prepared by the connection are shared,
 * so each use resets them before the next caller binds them.
 */
#include "store/AuditStore.h"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "store/NestedTransaction.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

// The "+" keeps the engine on the date and name index: the door index would walk every audit
// of the door.
const char* DuplicateQuery(DuplicateRule rule) {
    return rule == DuplicateRule::DateAndName
               ? "SELECT 1 FROM Audits WHERE AuDate = ?1 AND AuName = ?2 LIMIT 1"
               : "SELECT 1 FROM Audits WHERE AuDate = ?1 AND AuName = ?2 AND +AuDoorNumber = ?3 "
                 "LIMIT 1";
}

// What the duplicate rule compares of an entry.
struct EntryKey {
    OleDate date;
    std::string_view name;
    std::int32_t door;
    bool operator==(const EntryKey&) const = default;
};

// Equal keys always hash alike, as the set needs; different keys that collide only cost speed.
struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const {
        return std::hash<std::string_view>()(key.name) ^ (std::hash<double>()(key.date) << 1) ^
               static_cast<std::size_t>(key.door);
    }
};

// Decides for each entry whether it is already stored. When no stored audit falls within the
// entries' dates, only the entries themselves can repeat each other, which is checked in
// memory instead of with one look-up per entry.
class DuplicateTest {
public:
    // The mode is chosen once for the whole batch; an empty batch keeps the look-up mode, but the
    // store loop then does nothing anyway.
    DuplicateTest(clsDBConnection& connection, const AuditEntries& entries, DuplicateRule rule)
        : rule_(rule), query_(connection.Prepared(DuplicateQuery(rule))) {
        inMemory_ = !entries.empty() && !AnyStoredBetween(connection, entries);
    }
    // query_ refers to the connection's shared statement, which is reset here so the next caller
    // finds it ready to bind.
    ~DuplicateTest() { query_.reset(); }
    DuplicateTest(const DuplicateTest&) = delete;
    DuplicateTest& operator=(const DuplicateTest&) = delete;

    bool IsStored(const AuditEntry& entry) {
        // In memory only this batch's own stored entries are compared: two entries with the same
        // date and name at doors 3 and 5 are duplicates under DateAndName, but both are stored
        // under DoorDateAndName.
        if (inMemory_) return seen_.contains(Key(entry));
        query_.reset();
        query_.bind(1, entry.EventDate);
        // No copy of the name is made; entry lives in the caller's batch until the step has run.
        query_.bindNoCopy(2, entry.Name);
        if (rule_ == DuplicateRule::DoorDateAndName) query_.bind(3, entry.DoorNumber);
        return query_.executeStep();
    }
    void Stored(const AuditEntry& entry) {
        if (inMemory_) seen_.insert(Key(entry));
    }

private:
    static bool AnyStoredBetween(clsDBConnection& connection, const AuditEntries& entries) {
        // The constructor calls this only for a non-empty batch, so first and last point at
        // entries. With dates from 10.0 to 12.5, any stored audit from 10.0 to 12.5 inclusive
        // turns on the look-ups.
        const auto [first, last] = std::minmax_element(
            entries.begin(), entries.end(),
            [](const AuditEntry& a, const AuditEntry& b) { return a.EventDate < b.EventDate; });
        SQLite::Statement& range =
            connection.Prepared("SELECT 1 FROM Audits WHERE AuDate BETWEEN ? AND ? LIMIT 1");
        range.bind(1, first->EventDate);
        range.bind(2, last->EventDate);
        const bool found = range.executeStep();
        range.reset();
        return found;
    }
    EntryKey Key(const AuditEntry& entry) const {
        // The key holds a view of entry.Name, so seen_ is valid only while the batch it came from
        // is alive. Under DateAndName the door is set to 0, so doors do not tell entries apart.
        return {entry.EventDate, entry.Name,
                rule_ == DuplicateRule::DoorDateAndName ? entry.DoorNumber : 0};
    }

    DuplicateRule rule_;
    SQLite::Statement& query_;
    bool inMemory_ = false;
    std::unordered_set<EntryKey, EntryKeyHash> seen_;
};

// False when the table refuses the row; other failures throw.
bool Insert(SQLite::Statement& insert, const AuditEntry& entry) {
    // Static, so the text bound without a copy stays alive after this call returns.
    static const std::string kBlankFunction = " ";
    insert.bind(1, entry.DoorNumber);
    insert.bindNoCopy(2, entry.Function.empty() ? kBlankFunction : entry.Function);
    insert.bindNoCopy(3, entry.Name);
    insert.bind(4, entry.EventDate);
    try {
        insert.exec();
        insert.reset();
        return true;
    } catch (const SQLite::Exception& error) {
        insert.reset();
        // The low byte of the extended error code is the primary code; only constraint violations
        // count as a refused row.
        if ((error.getErrorCode() & 0xff) != SQLITE_CONSTRAINT) throw;
        return false;
    }
}

AuditEntry ReadAudit(SQLite::Statement& row) {
    return {IntOf(row.getColumn("AuDoorNumber")), TextOf(row.getColumn("AuFunction")),
            TextOf(row.getColumn("AuName")), DateOf(row.getColumn("AuDate"))};
}

// Oldest first, with ties broken by name and then rowid, so GetOldestAudits and DeleteOldestAudits
// pick the same rows when nothing changes in between.
constexpr const char* kOldestFirst = "ORDER BY AuDate ASC, AuName ASC, rowid ASC LIMIT ?";

}  // namespace

StoreCounts AuditStore::StoreNewAudits(const AuditEntries& entries, DuplicateRule rule,
                                       const std::string& badRecordLog) {
    clsDBConnection& connection = connection_;
    StoreCounts counts;
    NestedTransaction transaction(connection);
    // Built inside the transaction, so the date-range check and the inserts see the same table.
    DuplicateTest duplicates(connection, entries, rule);
    SQLite::Statement& insert = connection.Prepared(
        "INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) VALUES (?, ?, ?, ?)");
    for (const auto& entry : entries) {
        if (duplicates.IsStored(entry)) {
            ++counts.duplicates;
        } else if (Insert(insert, entry)) {
            // Only stored entries are remembered, so a later copy of a refused entry is tried
            // again.
            duplicates.Stored(entry);
            ++counts.stored;
        } else {
            ++counts.rejected;
            connection.Facility().WriteLogEntry(badRecordLog);
        }
    }
    transaction.commit();
    return counts;
}

std::int64_t AuditStore::CountAudits() {
    return connection_.Database().execAndGet("SELECT COUNT(*) FROM Audits").getInt64();
}

AuditEntries AuditStore::GetAudits(std::int32_t door, OleDate since, OleDate until,
                                   std::int64_t limit) {
    SQLite::Statement query(connection_.Database(),
                            "SELECT AuDoorNumber, AuDate, AuFunction, AuName FROM Audits "
                            "WHERE (?1 = 0 OR AuDoorNumber = ?1) AND AuDate >= ?3 AND AuDate < ?4 "
                            "ORDER BY AuDate DESC, rowid DESC LIMIT ?2");
    query.bind(1, door);
    query.bind(2, limit);
    query.bind(3, since);
    query.bind(4, until);
    AuditEntries audits;
    while (query.executeStep()) audits.push_back(ReadAudit(query));
    return audits;
}

std::vector<NamedAudit> AuditStore::GetOldestAudits(std::int64_t count) {
    SQLite::Statement rows(
        connection_.Database(),
        std::string("SELECT AuDoorNumber, AuFunction, AuName, AuDate, "
                    "(SELECT DoorName FROM Door WHERE DoorNumber = AuDoorNumber) "
                    "AS DoorName FROM Audits ") +
            kOldestFirst);
    rows.bind(1, count);
    std::vector<NamedAudit> audits;
    while (rows.executeStep())
        audits.push_back({ReadAudit(rows), TextOf(rows.getColumn("DoorName"))});
    return audits;
}

void AuditStore::DeleteOldestAudits(std::int64_t count) {
    SQLite::Statement remove(connection_.Database(),
                             std::string("DELETE FROM Audits WHERE rowid IN (SELECT rowid FROM "
                                         "Audits ") +
                                 kOldestFirst + ")");
    remove.bind(1, count);
    remove.exec();
}

}  // namespace tessera

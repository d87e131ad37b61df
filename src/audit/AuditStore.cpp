/*
 * Adds audit entries to Audits, skipping those already stored. StoreNewAudits opens a nested
 * transaction, builds a DuplicateTest for the batch, and inserts each entry it does not flag
 * through one prepared statement. DuplicateTest picks its method once. When any stored audit lies
 * within the batch's date range, it runs an indexed look-up per entry. Otherwise it checks keys in
 * a set that holds only the entries this batch has inserted.
 */
#include "audit/AuditStore.h"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "store/NestedTransaction.h"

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
    // The view points into the caller's entry, which outlives the DuplicateTest that keeps these
    // keys.
    std::string_view name;
    std::int32_t door;
    bool operator==(const EntryKey&) const = default;
};

struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const {
        // This hash combines the name, date and door. Keys that compare equal always hash alike,
        // which the set needs.
        return std::hash<std::string_view>()(key.name) ^ (std::hash<double>()(key.date) << 1) ^
               static_cast<std::size_t>(key.door);
    }
};

// Decides for each entry whether it is already stored. When no stored audit falls within the
// entries' dates, only the entries themselves can repeat each other, which is checked in
// memory instead of with one look-up per entry.
class DuplicateTest {
public:
    DuplicateTest(clsDBConnection& connection, const AuditEntries& entries, DuplicateRule rule)
        : rule_(rule), query_(connection.Prepared(DuplicateQuery(rule))) {
        // An empty batch stays on queries, because AnyStoredBetween dereferences the min and max
        // elements, which requires at least one entry.
        inMemory_ = !entries.empty() && !AnyStoredBetween(connection, entries);
    }
    // The statement belongs to the connection's cache, so it is reset here to leave it ready for
    // its next user.
    ~DuplicateTest() { query_.reset(); }
    DuplicateTest(const DuplicateTest&) = delete;
    DuplicateTest& operator=(const DuplicateTest&) = delete;

    bool IsStored(const AuditEntry& entry) {
        // In memory, only entries already inserted by this batch count as duplicates.
        if (inMemory_) return seen_.contains(Key(entry));
        query_.reset();
        query_.bind(1, entry.EventDate);
        // bindNoCopy needs entry.Name to live until executeStep. It does, since entry is the
        // caller's element.
        query_.bindNoCopy(2, entry.Name);
        // The third parameter exists only in the door query.
        if (rule_ == DuplicateRule::DoorDateAndName) query_.bind(3, entry.DoorNumber);
        return query_.executeStep();
    }
    void Stored(const AuditEntry& entry) {
        if (inMemory_) seen_.insert(Key(entry));
    }

private:
    static bool AnyStoredBetween(clsDBConnection& connection, const AuditEntries& entries) {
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
        // Door 0 under DateAndName makes entries differing only by door compare equal.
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
    static const std::string kBlankFunction = " ";
    insert.bind(1, entry.DoorNumber);
    // An empty function is stored as " ". The static string keeps the bound pointer valid past
    // this call.
    insert.bindNoCopy(2, entry.Function.empty() ? kBlankFunction : entry.Function);
    insert.bindNoCopy(3, entry.Name);
    insert.bind(4, entry.EventDate);
    try {
        insert.exec();
        insert.reset();
        return true;
    } catch (const SQLite::Exception& error) {
        insert.reset();
        // The low byte of an extended result code is the primary code. Only constraint failures
        // count as a refused row; anything else propagates to the caller.
        if ((error.getErrorCode() & 0xff) != SQLITE_CONSTRAINT) throw;
        return false;
    }
}

}  // namespace

StoreCounts StoreNewAudits(clsDBConnection& connection, const AuditEntries& entries,
                           DuplicateRule rule, const std::string& badRecordLog) {
    StoreCounts counts;
    NestedTransaction transaction(connection);
    DuplicateTest duplicates(connection, entries, rule);
    SQLite::Statement& insert = connection.Prepared(
        "INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) VALUES (?, ?, ?, ?)");
    for (const auto& entry : entries) {
        if (duplicates.IsStored(entry)) {
            ++counts.duplicates;
        } else if (Insert(insert, entry)) {
            duplicates.Stored(entry);
            ++counts.stored;
        } else {
            ++counts.rejected;
            connection.Facility().WriteLogEntry(badRecordLog);
        }
    }
    // This commit is reached only when no insert threw, which keeps the all-or-none rule.
    transaction.commit();
    return counts;
}

}  // namespace tessera

// Credential history: the journal of who held which credential value when.

#include <SQLiteCpp/Statement.h>

#include <array>

#include "store/CredentialStore.h"
#include "store/PersonName.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

// Maps a history owner number to the name stored with the row. The disposal codes 0 (STOCK) and -2
// (LOST) are tested before the "< 1" catch-all, so -1 and any other non-positive number become
// TRASH. A positive number with no tblUser row gives "ERROR GETTING NAME".
std::string HistoryOwnerName(clsDBConnection& connection, std::int32_t owner) {
    if (owner == kReturnedToStock) return "STOCK";
    if (owner == kLost) return "LOST";
    if (owner < 1) return "TRASH";
    // Prepared hands back a statement held by the connection, so it is reset before returning,
    // leaving it ready to be bound again on the next call.
    SQLite::Statement& person = connection.Prepared(
        "SELECT LastName, FirstName, PersonInitial FROM tblUser WHERE UserNumber = ?");
    person.bind(1, owner);
    const std::string name = person.executeStep() ? PersonDisplayName(TextOf(person.getColumn(0)),
                                                                      TextOf(person.getColumn(1)),
                                                                      TextOf(person.getColumn(2)))
                                                  : "ERROR GETTING NAME";
    person.reset();
    return name;
}

// Reads by column name, so the query must select every ch_ column, as SELECT * does.
CredentialHistoryRecord ReadHistory(SQLite::Statement& row) {
    CredentialHistoryRecord h;
    h.CredID = IntOf(row.getColumn("ch_CredID"));
    h.PlusPin = TextOf(row.getColumn("ch_PlusPin"));
    h.Function = IntOf(row.getColumn("ch_Function"));
    h.CredType = IntOf(row.getColumn("ch_CredType"));
    h.CredValue = TextOf(row.getColumn("ch_CredValue"));
    h.OwnerID = IntOf(row.getColumn("ch_OwnerID"));
    h.OwnerName = TextOf(row.getColumn("ch_OwnerName"));
    h.Date = DateOf(row.getColumn("ch_Date"));
    return h;
}

// The order in which the type bits of a history request are tested.
constexpr std::array<std::int32_t, 5> kHistoryTypes{4, 2, 8, 1, 32};

}  // namespace

// Writes one history row per call, owner number as given. A disposal therefore records STOCK, LOST
// or TRASH instead of a person. The connection's known owner is used only for a positive number,
// which skips the tblUser lookup when it matches.
void CredentialStore::AddCredentialHistory(const CredentialRecord& credential) {
    const std::string owner =
        credential.OwnerId > 0 && credential.OwnerId == connection_.KnownOwnerNumber()
            ? connection_.KnownOwnerName()
            : HistoryOwnerName(connection_, credential.OwnerId);
    SQLite::Statement& insert = connection_.Prepared(
        "INSERT INTO CredentialHistory (ch_CredID, ch_PlusPin, ch_Function, ch_CredType, "
        "ch_CredValue, ch_OwnerID, ch_OwnerName, ch_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, credential.ID);
    insert.bind(2, credential.PlusPin);
    insert.bind(3, credential.cFunction);
    insert.bind(4, credential.cType);
    insert.bind(5, credential.Value);
    insert.bind(6, credential.OwnerId);
    insert.bind(7, owner);
    // The moment comes from the facility clock, not the engine, so GetCredentialHistoryAt compares
    // against the same clock.
    insert.bind(8, connection_.Facility().GetClock().Now());
    insert.exec();
}

// rowid order is insertion order, so LIMIT 1 picks the earliest row written, which is the
// credential's first owner. Run's status is ignored, so a failing read also yields " ".
std::string CredentialStore::GetEHUserNameByCredUID(std::int32_t Cred_UID) {
    std::string name = " ";
    connection_.Run("GetEHUserNameByCredUID", [&](SQLite::Database& db) {
        SQLite::Statement query(db,
                                "SELECT ch_OwnerName FROM CredentialHistory WHERE ch_CredID = ? "
                                "ORDER BY rowid LIMIT 1");
        query.bind(1, Cred_UID);
        if (query.executeStep()) name = TextOf(query.getColumn(0));
        return kSuccess;
    });
    return name;
}

// Rows of the same moment are ordered by rowid DESC, so the last one written wins. For example, a
// save and a disposal both stamped D, queried at D, return the disposal.
std::optional<CredentialHistoryRecord> CredentialStore::GetCredentialHistoryAt(
    std::int32_t Cred_UID, OleDate when) {
    std::optional<CredentialHistoryRecord> found;
    connection_.Run("GetCredentialHistoryAt", [&](SQLite::Database& db) {
        SQLite::Statement query(db,
                                "SELECT * FROM CredentialHistory WHERE ch_CredID = ? AND "
                                "ch_Date <= ? ORDER BY ch_Date DESC, rowid DESC LIMIT 1");
        query.bind(1, Cred_UID);
        query.bind(2, when);
        if (query.executeStep()) found = ReadHistory(query);
        return kSuccess;
    });
    return found;
}

// Type 4 is the type the Tarnex key counts use. SQLite's substr is 1-based, so substr(v, 3, 8) is
// characters 3 to 10: for "AB12345678CD" it is "12345678".
Status CredentialStore::GetTarnexCredentialHistory(std::vector<TarnexHistoryRow>& rows) {
    return connection_.Run("GetTarnexCredentialHistory", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db,
            "SELECT substr(ch_CredValue, 3, 8), ch_OwnerName, ch_Date FROM CredentialHistory "
            "WHERE ch_CredType = 4 "
            // Keys are told apart by the eight characters a lock reports, each value's rows
            // oldest first; rows of one moment in the order they were written.
            "ORDER BY substr(ch_CredValue, 3, 8) COLLATE NOCASE, ch_Date, rowid");
        std::vector<TarnexHistoryRow> read;
        while (query.executeStep()) {
            read.push_back({TextOf(query.getColumn(0)), TextOf(query.getColumn(1)),
                            DateOf(query.getColumn(2))});
        }
        rows = std::move(read);
        return kSuccess;
    });
}

// Type 32 rows, grouped by CredPlusPin case-insensitively, each group oldest first, with rowid
// breaking ties within one moment.
Status CredentialStore::GetPalmgateCredentialHistory(std::vector<CredentialHistoryRecord>& rows) {
    return connection_.Run("GetPalmgateCredentialHistory", [&](SQLite::Database& db) {
        SQLite::Statement query(db,
                                "SELECT * FROM CredentialHistory WHERE ch_CredType = 32 "
                                "ORDER BY ch_PlusPin COLLATE NOCASE, ch_Date, rowid");
        std::vector<CredentialHistoryRecord> read;
        while (query.executeStep()) read.push_back(ReadHistory(query));
        rows = std::move(read);
        return kSuccess;
    });
}

// Only bits 4, 2, 8, 1 and 32 select types; others are ignored. No selected type means no WHERE,
// so mask 0, and equally a mask holding only other bits such as 64, returns every row. Mask 10
// gives types [2, 8] and "WHERE ch_CredType = ? OR ch_CredType = ?" bound to 2 then 8.
Status CredentialStore::BuildCredentialHistories(std::vector<CredentialHistoryRecord>& rows,
                                                 std::int32_t CredTypeMask) {
    return connection_.Run("BuildCredentialHistories", [&](SQLite::Database& db) {
        std::vector<std::int32_t> types;
        for (const std::int32_t type : kHistoryTypes) {
            if (CredTypeMask & type) types.push_back(type);
        }
        std::string sql = "SELECT * FROM CredentialHistory";
        for (std::size_t i = 0; i < types.size(); ++i) {
            sql += i == 0 ? " WHERE ch_CredType = ?" : " OR ch_CredType = ?";
        }
        SQLite::Statement query(db, sql + " ORDER BY ch_CredValue COLLATE NOCASE, ch_Date");
        for (std::size_t i = 0; i < types.size(); ++i) {
            query.bind(static_cast<int>(i + 1), types[i]);
        }
        std::vector<CredentialHistoryRecord> read;
        while (query.executeStep()) read.push_back(ReadHistory(query));
        rows = std::move(read);
        return kSuccess;
    });
}

}  // namespace tessera

/*
 * Reads credential lists for callers beyond CredentialStore, each inside clsDBConnection::Run with
 * a statement built for that call. ReadCredentials joins each credential to its owner and adds a
 * WHERE clause with one parameter. The two PIN reads share one PIN condition, so they see the same
 * set of credentials. Each read collects its rows in a local vector and moves it into the output
 * only after the last row, so a read that throws part way leaves the caller's vector unchanged.
 */
#include "store/CredentialQueries.h"

#include <SQLiteCpp/Statement.h>

#include "store/CredentialRecords.h"
#include "store/CredentialRows.h"
#include "store/DBConnection.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

// LEFT JOIN keeps credentials with no tblUser row, such as stock (owner 0), with their owner
// columns null. "Group" is quoted because GROUP is an SQL keyword. The text ends in WHERE, so each
// caller appends a condition.
constexpr const char* kWithOwnerSql =
    "SELECT Credential.*, tblUser.LastName, tblUser.FirstName, tblUser.PersonInitial, "
    "tblUser.\"Group\", tblUser.Address1 FROM Credential LEFT JOIN tblUser "
    "ON tblUser.UserNumber = Credential.CredOwnersUID WHERE ";
// A PIN is a type 1 credential that has a value; rows with a null value are not counted as PINs.
constexpr const char* kPinsSql = "Credential.CredType = 1 AND Credential.CredValue IS NOT NULL";

// The where text must hold exactly one "?", which is bound to key. Rows come back ordered by
// CredUID.
Status ReadCredentials(clsDBConnection& connection, const char* operation, const char* where,
                       std::int32_t key, std::vector<CredentialRecord>& found) {
    return connection.Run(operation, [&](SQLite::Database& db) {
        SQLite::Statement query(
            db, std::string(kWithOwnerSql) + where + " ORDER BY Credential.CredUID");
        query.bind(1, key);
        std::vector<CredentialRecord> read;
        while (query.executeStep()) read.push_back(ReadCredentialWithOwner(query));
        found = std::move(read);
        return kSuccess;
    });
}

}  // namespace

Status GetPinValues(clsDBConnection& connection, std::vector<PinValue>& pins) {
    return connection.Run("GetPinValues", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db, std::string("SELECT CredUID, CredValue FROM Credential WHERE ") + kPinsSql +
                    " ORDER BY CredUID");
        std::vector<PinValue> read;
        while (query.executeStep())
            read.push_back({IntOf(query.getColumn(0)), TextOf(query.getColumn(1))});
        pins = std::move(read);
        return kSuccess;
    });
}

// One pass over every PIN in CredUID order beside the sorted CredUIDs: cheaper than a lookup
// for each when many PINs are wanted.
Status GetPinsWithOwners(clsDBConnection& connection, const std::vector<std::int32_t>& IDs,
                         std::vector<CredentialRecord>& pins) {
    // Merges in one pass, so IDs must be ascending, without repeats, and each a PIN. With IDs [3,
    // 7] and PIN rows 1, 3, 5, 7, it skips 1, takes 3, skips 5, takes 7 and stops reading. With
    // [7, 3] or [3, 3], the second ID is never met, so errNotFound.
    return connection.Run("GetPinsWithOwners", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db, std::string(kWithOwnerSql) + kPinsSql + " ORDER BY Credential.CredUID");
        std::vector<CredentialRecord> read;
        read.reserve(IDs.size());
        auto wanted = IDs.begin();
        while (wanted != IDs.end() && query.executeStep()) {
            if (IntOf(query.getColumn("CredUID")) != *wanted) continue;
            read.push_back(ReadCredentialWithOwner(query));
            ++wanted;
        }
        // On errNotFound, pins is left untouched.
        if (wanted != IDs.end()) return errNotFound;
        pins = std::move(read);
        return kSuccess;
    });
}

Status GetCredentialsOfType(clsDBConnection& connection, std::int32_t CredType,
                            std::vector<CredentialRecord>& found) {
    return ReadCredentials(connection, "GetCredentialsOfType", "Credential.CredType = ?", CredType,
                           found);
}

Status GetStockCredentials(clsDBConnection& connection, std::int32_t CredType,
                           std::vector<CredentialRecord>& stock) {
    return ReadCredentials(connection, "GetStockCredentials",
                           "Credential.CredOwnersUID = 0 AND Credential.CredType = ?", CredType,
                           stock);
}

// There is no ORDER BY, so the values come back in whatever order the engine returns them.
Status GetStockValues(clsDBConnection& connection, std::vector<std::string>& values) {
    return connection.Run("GetStockValues", [&](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT CredValue FROM Credential WHERE CredOwnersUID = 0");
        std::vector<std::string> read;
        while (query.executeStep()) read.push_back(TextOf(query.getColumn(0)));
        values = std::move(read);
        return kSuccess;
    });
}

}  // namespace tessera

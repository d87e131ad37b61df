#include "store/CredentialQueries.h"

#include <SQLiteCpp/Statement.h>

#include "store/CredentialRows.h"
#include "store/DBConnection.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

Status ReadCredentials(clsDBConnection& connection, const char* operation, const char* where,
                       std::int32_t key, std::vector<CredentialRecord>& found) {
    return connection.Run(operation, [&](SQLite::Database& db) {
        SQLite::Statement query(
            db,
            std::string(
                "SELECT Credential.*, tblUser.LastName, tblUser.FirstName, "
                "tblUser.PersonInitial, tblUser.\"Group\", tblUser.Address1 FROM Credential LEFT JOIN tblUser "
                "ON tblUser.UserNumber = Credential.CredOwnersUID WHERE ") +
                where + " ORDER BY Credential.CredUID");
        query.bind(1, key);
        std::vector<CredentialRecord> read;
        while (query.executeStep()) read.push_back(ReadCredentialWithOwner(query));
        found = std::move(read);
        return kSuccess;
    });
}

}  // namespace

Status GetAllPins(clsDBConnection& connection, std::vector<CredentialRecord>& pins) {
    return ReadCredentials(connection, "GetAllPins",
                           "Credential.CredType = ? AND Credential.CredValue IS NOT NULL", 1, pins);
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

}  // namespace tessera

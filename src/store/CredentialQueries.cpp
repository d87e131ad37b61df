#include "store/CredentialQueries.h"

#include <SQLiteCpp/Statement.h>

#include "store/DBConnection.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

CredentialRecord ReadRow(SQLite::Statement& row) {
    CredentialRecord c;
    c.ID = IntOf(row.getColumn("CredUID"));
    c.cFunction = IntOf(row.getColumn("CredFunction"));
    c.cType = IntOf(row.getColumn("CredType"));
    c.Value = TextOf(row.getColumn("CredValue"));
    c.PlusPin = TextOf(row.getColumn("CredPlusPin"));
    c.OwnerId = IntOf(row.getColumn("CredOwnersUID"));
    c.Other = TextOf(row.getColumn("CredOther"));
    c.Name = TextOf(row.getColumn("CredName"));
    c.OwnersLastName = TextOf(row.getColumn("LastName"));
    c.OwnersFirstName = TextOf(row.getColumn("FirstName"));
    c.OwnersMiddleInitial = TextOf(row.getColumn("PersonInitial"));
    return c;
}

Status ReadCredentials(clsDBConnection& connection, const char* operation, const char* where,
                       std::int32_t key, std::vector<CredentialRecord>& found) {
    return connection.Run(operation, [&](SQLite::Database& db) {
        SQLite::Statement query(
            db, std::string("SELECT Credential.*, tblUser.LastName, tblUser.FirstName, "
                            "tblUser.PersonInitial FROM Credential LEFT JOIN tblUser "
                            "ON tblUser.UserNumber = Credential.CredOwnersUID WHERE ") +
                    where + " ORDER BY Credential.CredUID");
        query.bind(1, key);
        std::vector<CredentialRecord> read;
        while (query.executeStep()) read.push_back(ReadRow(query));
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
    return ReadCredentials(connection, "GetCredentialsOfType", "Credential.CredType = ?",
                           CredType, found);
}

Status GetStockCredentials(clsDBConnection& connection, std::int32_t CredType,
                           std::vector<CredentialRecord>& stock) {
    return ReadCredentials(connection, "GetStockCredentials",
                           "Credential.CredOwnersUID = 0 AND Credential.CredType = ?", CredType,
                           stock);
}

}  // namespace tessera

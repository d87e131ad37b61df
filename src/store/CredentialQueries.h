#pragma once
// Credential reads the people window and its checks need beyond clsDBConnection's own: every
// PIN with its owner, and the stock of one credential type.

#include <cstdint>
#include <vector>

#include "base/Errors.h"
#include "store/CredentialRecords.h"

namespace tessera {

class clsDBConnection;

// Every PIN credential with a value, by CredUID; owner names are empty when the owner is missing.
Status GetAllPins(clsDBConnection& connection, std::vector<CredentialRecord>& pins);

// Every credential of the type, stock included, by CredUID.
Status GetCredentialsOfType(clsDBConnection& connection, std::int32_t CredType,
                            std::vector<CredentialRecord>& found);

// The credentials of the type in stock (owner 0), by CredUID.
Status GetStockCredentials(clsDBConnection& connection, std::int32_t CredType,
                           std::vector<CredentialRecord>& stock);

}  // namespace tessera

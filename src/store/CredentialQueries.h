#pragma once
// Credential reads the people window and its checks need beyond clsDBConnection's own: every
// PIN, the PINs with their owners, the stock of one credential type and every stock value.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "store/CredentialRecords.h"

namespace tessera {

class clsDBConnection;

struct PinValue {
    std::int32_t ID = 0;
    std::string Value;
};

// Every PIN credential's CredUID and value, by CredUID: all the PIN rules compare.
Status GetPinValues(clsDBConnection& connection, std::vector<PinValue>& pins);

// The PIN credentials of the CredUIDs with their owners, in the same order; owner names are empty
// when the owner is missing; errNotFound when a credential is.
Status GetPinsWithOwners(clsDBConnection& connection, const std::vector<std::int32_t>& IDs,
                         std::vector<CredentialRecord>& pins);

// Every credential of the type, stock included, by CredUID.
Status GetCredentialsOfType(clsDBConnection& connection, std::int32_t CredType,
                            std::vector<CredentialRecord>& found);

// The credentials of the type in stock (owner 0), by CredUID.
Status GetStockCredentials(clsDBConnection& connection, std::int32_t CredType,
                           std::vector<CredentialRecord>& stock);

// The values of every credential in stock (owner 0), of any type: a save of a new credential
// takes over the stock row of its value.
Status GetStockValues(clsDBConnection& connection, std::vector<std::string>& values);

}  // namespace tessera

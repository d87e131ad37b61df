#pragma once
// clsCredential: one credential (PIN, key, card, hand template) with the operations that read
// and write it through the shared connection.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "store/CredentialRecords.h"

namespace tessera {

class clsDBConnection;

class clsCredential : public CredentialRecord {
public:
    clsCredential() = default;
    explicit clsCredential(const CredentialRecord& record) : CredentialRecord(record) {}

    // Returns whether the connection is open.
    bool SetDBConnection(clsDBConnection& SharedConnection);

    Status Save();
    // CredStatus: kReturnedToStock, kTrashed or kLost.
    Status Delete(std::int32_t CredStatus = kReturnedToStock);
    Status ReturnToStock() { return Delete(kReturnedToStock); }
    // Reads the credential of this ID with its owner.
    Status UpdateFromDB(clsDBConnection& Connection);
    // Removes the rights this credential holds on doors that cannot take its type or function:
    // all of them or, on a failure, none.
    Status ValidateAccessRights();

    // Same function, type, ID, other text, owner, PIN and value.
    bool IsEqual(const clsCredential& Credential) const;
    // Copies the stored values and the owner details into Credential.
    Status MakeCopy(clsCredential& Credential) const;
    // "ID;function;value;plus PIN;owner;type;other".
    std::string ToString() const;

private:
    clsDBConnection* connection_ = nullptr;
};

// The records as credentials working on the connection.
std::vector<clsCredential> ToCredentials(const std::vector<CredentialRecord>& records,
                                         clsDBConnection& connection);

}  // namespace tessera

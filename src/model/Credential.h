#pragma once
// clsCredential: one credential (PIN, key, card, hand template) with the operations that read
// and write it, each given the connection to use. A plain value: copied, kept in lists and
// filled in by the windows before anything is stored.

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

    Status Save(clsDBConnection& Connection);
    // CredStatus: kReturnedToStock, kTrashed or kLost.
    Status Delete(clsDBConnection& Connection, std::int32_t CredStatus = kReturnedToStock);
    // Removes the rights this credential holds on doors that cannot take its type or function:
    // all of them or, on a failure, none.
    Status ValidateAccessRights(clsDBConnection& Connection);

    // Same function, type, ID, other text, owner, PIN and value.
    bool IsEqual(const clsCredential& Credential) const;
    // Copies the stored values and the owner details into Credential.
    Status MakeCopy(clsCredential& Credential) const;
    // "ID;function;value;plus PIN;owner;type;other".
    std::string ToString() const;
};

std::vector<clsCredential> ToCredentials(const std::vector<CredentialRecord>& records);

}  // namespace tessera

#pragma once
// clsPerson: one person with the person's credentials, read and written through the shared
// connection.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "model/Credential.h"
#include "platform/OleDate.h"
#include "store/Records.h"

namespace tessera {

class clsDBConnection;

class clsPerson : public PersonRecord {
public:
    explicit clsPerson(clsDBConnection& connection) : connection_(connection) {}

    std::string Other;  // not stored

    // "Last, First" and " I." when there is an initial.
    std::string FullName() const;

    Status UpdateFromDB(std::int32_t PersonID);
    // A name change re-saves every credential, so each gains a history row under the new name;
    // the person and those credentials are saved together or not at all.
    Status Save();
    // Disposes of each credential as DisposalByCredential gives for its ID (lost when absent),
    // then deletes the person: all or nothing.
    Status Delete(const std::map<std::int32_t, std::int32_t>& DisposalByCredential = {});

    Status GetCredentials();
    int CredentialCount() const { return static_cast<int>(credentials_.size()); }
    // Throws std::out_of_range outside 0 to CredentialCount() - 1.
    clsCredential& Credential(int Index) {
        return credentials_.at(static_cast<std::size_t>(Index));
    }
    Status SaveCredential(clsCredential& myCredential);
    // Disposes of the credential (kReturnedToStock, kTrashed, kLost) and re-reads the list.
    Status DeleteCredential(int Index, std::int32_t CredentialStatus = kReturnedToStock);
    // Every credential the person still holds goes as lost: all or nothing.
    Status DeleteAllCredentials();

private:
    // Within the caller's transaction: the name change, the credentials re-saved.
    Status SaveRecord();
    Status DisposeOfCredentials(const std::map<std::int32_t, std::int32_t>& DisposalByCredential);

    clsDBConnection& connection_;
    std::vector<clsCredential> credentials_;
};

}  // namespace tessera

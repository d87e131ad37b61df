/*
 * Reads, saves and deletes one person along with the person's credentials. The public calls run
 * through OnConnection, and the multi-step ones run inside AllOrNothing. The private SaveRecord
 * and DisposeOfCredentials do their steps on connection_ and return the first failing status.
 * GetCredentials refreshes credentials_ after each change, so Credential indexes hold only until
 * the next read.
 */
#include "model/Person.h"

#include "model/ConnectionOnDemand.h"
#include "store/AllOrNothing.h"
#include "store/CredentialRecords.h"
#include "store/CredentialStore.h"
#include "store/DBConnection.h"
#include "store/PeopleStore.h"
#include "store/PersonName.h"
#include "store/Records.h"

namespace tessera {

std::string clsPerson::FullName() const {
    return PersonDisplayName(LastName, FirstName, PersonInitial);
}

Status clsPerson::UpdateFromDB(std::int32_t PersonID) {
    return OnConnection(connection_, [&](clsDBConnection& connection) {
        return PeopleStore(connection).GetPerson(PersonID, *this);
    });
}

Status clsPerson::Save() {
    return OnConnection(connection_, [&](clsDBConnection& connection) {
        // A new person is one insert, which needs no transaction of its own.
        return ID == 0 ? PeopleStore(connection).SavePerson(*this)
                       : AllOrNothing(connection, "SavePerson", [&] { return SaveRecord(); });
    });
}

Status clsPerson::SaveRecord() {
    const Status status = PeopleStore(connection_).SavePerson(*this);
    // errUserNameChanged signals a saved name change, not a failure; any other status, success
    // included, ends the save here.
    if (status != errUserNameChanged) return status;
    if (const Status read = GetCredentials(); read != kSuccess) return read;
    for (clsCredential& credential : credentials_) {
        // The first failing credential save stops the loop, and its status goes back to the
        // enclosing AllOrNothing.
        if (const Status saved = SaveCredential(credential); saved != kSuccess) return saved;
    }
    return kSuccess;
}

Status clsPerson::Delete(const std::map<std::int32_t, std::int32_t>& DisposalByCredential) {
    return OnConnection(connection_, [&](clsDBConnection& connection) {
        return AllOrNothing(connection, "DeletePerson", [&] {
            const Status disposed = DisposeOfCredentials(DisposalByCredential);
            // The person is deleted only after every credential has been disposed of.
            return disposed == kSuccess ? PeopleStore(connection).DeletePerson(ID) : disposed;
        });
    });
}

Status clsPerson::GetCredentials() {
    return OnConnection(connection_, [&](clsDBConnection& connection) {
        std::vector<CredentialRecord> read;
        const Status status = CredentialStore(connection).GetPersonsCredentials(ID, read);
        // On failure, credentials_ keeps its earlier contents.
        if (status != kSuccess) return status;
        credentials_ = ToCredentials(read);
        return kSuccess;
    });
}

Status clsPerson::SaveCredential(clsCredential& myCredential) {
    return myCredential.Save(connection_);
}

Status clsPerson::DeleteCredential(int Index, std::int32_t CredentialStatus) {
    const Status status = Credential(Index).Delete(connection_, CredentialStatus);
    // The list is read again, so earlier indexes may no longer point at the same credential.
    return status == kSuccess ? GetCredentials() : status;
}

Status clsPerson::DeleteAllCredentials() {
    return OnConnection(connection_, [&](clsDBConnection& connection) {
        return AllOrNothing(connection, "DeleteAllCredentials",
                            [&] { return DisposeOfCredentials({}); });
    });
}

Status clsPerson::DisposeOfCredentials(
    const std::map<std::int32_t, std::int32_t>& DisposalByCredential) {
    if (const Status read = GetCredentials(); read != kSuccess) return read;
    for (clsCredential& credential : credentials_) {
        const auto chosen = DisposalByCredential.find(credential.ID);
        // For example, with {12: kTrashed}, credential 12 is trashed and every other credential
        // goes as lost.
        const std::int32_t code = chosen == DisposalByCredential.end() ? kLost : chosen->second;
        if (const Status deleted = credential.Delete(connection_, code); deleted != kSuccess)
            return deleted;
    }
    // Reading again leaves credentials_ as the store now holds it.
    return GetCredentials();
}

}  // namespace tessera

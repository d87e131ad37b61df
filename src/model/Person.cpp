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
    return PersonDisplayName(Lastname, Firstname, PersonInitial);
}

Status clsPerson::UpdateFromDB(std::int32_t PersonID) {
    return OnConnection(connection_, [&](clsDBConnection& connection) {
        PersonRecord record;
        const Status status = PeopleStore(connection).GetPerson(PersonID, record);
        if (status == kSuccess) FromRecord(record);
        return status;
    });
}

Status clsPerson::Save() {
    return OnConnection(connection_, [&](clsDBConnection& connection) {
        PersonRecord record = ToRecord();
        // A new person is one insert, which needs no transaction of its own.
        const Status status =
            ID == 0 ? PeopleStore(connection).SavePerson(record)
                    : AllOrNothing(connection, "SavePerson", [&] { return SaveRecord(record); });
        if (status == kSuccess) ID = record.UserNumber;
        return status;
    });
}

Status clsPerson::SaveRecord(PersonRecord& record) {
    const Status status = PeopleStore(connection_).SavePerson(record);
    if (status != errUserNameChanged) return status;
    if (const Status read = GetCredentials(); read != kSuccess) return read;
    for (clsCredential& credential : credentials_) {
        if (const Status saved = SaveCredential(credential); saved != kSuccess) return saved;
    }
    return kSuccess;
}

Status clsPerson::Delete(const std::map<std::int32_t, std::int32_t>& DisposalByCredential) {
    return OnConnection(connection_, [&](clsDBConnection& connection) {
        return AllOrNothing(connection, "DeletePerson", [&] {
            const Status disposed = DisposeOfCredentials(DisposalByCredential);
            return disposed == kSuccess ? PeopleStore(connection).DeletePerson(ID) : disposed;
        });
    });
}

Status clsPerson::GetCredentials() {
    return OnConnection(connection_, [&](clsDBConnection& connection) {
        std::vector<CredentialRecord> read;
        const Status status = CredentialStore(connection).GetPersonsCredentials(ID, read);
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
        const std::int32_t code = chosen == DisposalByCredential.end() ? kLost : chosen->second;
        if (const Status deleted = credential.Delete(connection_, code); deleted != kSuccess)
            return deleted;
    }
    return GetCredentials();
}

PersonRecord clsPerson::ToRecord() const {
    PersonRecord r;
    r.UserNumber = ID;
    r.LastName = Lastname;
    r.FirstName = Firstname;
    r.PersonInitial = PersonInitial;
    r.Group = Group;
    r.ActivationDate = Activation;
    r.ExpirationDate = Deactivation;
    r.HomePhone = HomePhone;
    r.WorkPhone = WorkPhone;
    r.CellPhone = CellPhone;
    r.eMail = eMail;
    r.Address1 = Address1;
    r.Address2 = Address2;
    r.Address3 = Address3;
    r.City = City;
    r.State = State;
    r.Country = Country;
    r.ZipCode = Postal;
    r.ForeignID = ForeignID;
    r.Notes = Notes;
    return r;
}

void clsPerson::FromRecord(const PersonRecord& r) {
    ID = r.UserNumber;
    Lastname = r.LastName;
    Firstname = r.FirstName;
    PersonInitial = r.PersonInitial;
    Group = r.Group;
    Activation = r.ActivationDate;
    Deactivation = r.ExpirationDate;
    HomePhone = r.HomePhone;
    WorkPhone = r.WorkPhone;
    CellPhone = r.CellPhone;
    eMail = r.eMail;
    Address1 = r.Address1;
    Address2 = r.Address2;
    Address3 = r.Address3;
    City = r.City;
    State = r.State;
    Country = r.Country;
    Postal = r.ZipCode;
    ForeignID = r.ForeignID;
    Notes = r.Notes;
}

}  // namespace tessera

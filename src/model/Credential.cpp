/*
 * Save, Delete and ValidateAccessRights each run through OnConnection. The connection is opened
 * for the call when closed, and closed again only if it was opened for that call; when it cannot
 * be opened, errNotOpen comes back without touching the store. ValidateAccessRights reads every
 * right of this credential and deletes the ones whose door no longer accepts the credential,
 * inside AllOrNothing. The remaining methods work only on the object's fields.
 */
#include "model/Credential.h"

#include <vector>

#include "catalog/AccessRightRule.h"
#include "catalog/DeviceTypes.h"
#include "model/ConnectionOnDemand.h"
#include "store/AccessRightRecord.h"
#include "store/AccessRightStore.h"
#include "store/AllOrNothing.h"
#include "store/CredentialRecords.h"
#include "store/CredentialStore.h"
#include "store/DBConnection.h"

namespace tessera {

Status clsCredential::Save(clsDBConnection& Connection) {
    return OnConnection(Connection, [&](clsDBConnection& connection) {
        return CredentialStore(connection).SaveCredential(*this);
    });
}

Status clsCredential::Delete(clsDBConnection& Connection, std::int32_t CredStatus) {
    return OnConnection(Connection, [&](clsDBConnection& connection) {
        return CredentialStore(connection).DeleteCredential(ID, CredStatus);
    });
}

Status clsCredential::ValidateAccessRights(clsDBConnection& Connection) {
    return OnConnection(Connection, [&](clsDBConnection& connection) {
        return AllOrNothing(connection, "ValidateAccessRights", [&] {
            std::vector<clsAccessRight> rights;
            if (const Status read = AccessRightStore(connection).GetRightsByCredential(rights, ID);
                read != kSuccess)
                return read;
            const clsDeviceTypes types;
            for (const clsAccessRight& right : rights) {
                // The check uses this object's current cType and cFunction, which may differ from
                // the stored record, against each right's stored door type and credential support.
                if (AccessRightAllowed(types, right.DoorType, right.DoorCredSupport, cType,
                                       cFunction))
                    continue;
                // Any status other than success or the Tarnex warning ends the loop with that
                // status, so AllOrNothing keeps every right.
                const Status removed = AccessRightStore(connection).DeleteAccessRight(right);
                // A Tarnex door left without rights is a warning for the rights window.
                if (removed != kSuccess && removed != errLastTarnexRight) return removed;
            }
            return kSuccess;
        });
    });
}

// Address1 and the owner's name and group fields are not compared, so two records that differ only
// there are equal.
bool clsCredential::IsEqual(const clsCredential& Credential) const {
    return cFunction == Credential.cFunction && cType == Credential.cType && ID == Credential.ID &&
           Other == Credential.Other && OwnerId == Credential.OwnerId &&
           PlusPin == Credential.PlusPin && Value == Credential.Value;
}

// Fields not assigned here, such as Name, keep Credential's previous values. The result is always
// kSuccess.
Status clsCredential::MakeCopy(clsCredential& Credential) const {
    Credential.cFunction = cFunction;
    Credential.cType = cType;
    Credential.ID = ID;
    Credential.Other = Other;
    Credential.OwnerId = OwnerId;
    Credential.PlusPin = PlusPin;
    Credential.Value = Value;
    Credential.Address1 = Address1;
    Credential.OwnersLastName = OwnersLastName;
    Credential.OwnersFirstName = OwnersFirstName;
    Credential.OwnersMiddleInitial = OwnersMiddleInitial;
    Credential.OwnersGroup = OwnersGroup;
    return kSuccess;
}

// Each record becomes a clsCredential through the explicit constructor, in the same order.
std::vector<clsCredential> ToCredentials(const std::vector<CredentialRecord>& records) {
    return {records.begin(), records.end()};
}

// Fields are joined with ';' in this order: ID 5, function 1, value "ABC", an empty plus PIN,
// owner 9, type 2 and other "x" give "5;1;ABC;;9;2;x".
std::string clsCredential::ToString() const {
    return std::to_string(ID) + ";" + std::to_string(cFunction) + ";" + Value + ";" + PlusPin +
           ";" + std::to_string(OwnerId) + ";" + std::to_string(cType) + ";" + Other;
}

}  // namespace tessera

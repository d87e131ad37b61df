/*
 * Fills the list from the credential store, then refreshes every count. Each step stops at the
 * first store failure and returns that status, so the counts are left as they were when the list
 * read fails.
 */
#include "model/Credentials.h"

#include <utility>

#include "store/CredentialRecords.h"
#include "store/CredentialStore.h"
#include "store/DBConnection.h"

namespace tessera {

Status clsCredentials::UpdateFromDB(const std::string& FilterGroup, const std::string&,
                                    const std::string&, std::int32_t CredType) {
    std::vector<CredentialRecord> read;
    const Status status = CredentialStore(connection_).GetCredentials(read, FilterGroup, CredType);
    if (status != kSuccess) return status;
    // The list is replaced only after a successful read, so a failed read keeps the previous list.
    credentials_ = ToCredentials(read);
    return UpdateCounters();
}

Status clsCredentials::UpdateCounters() {
    using Counter = Status (CredentialStore::*)(std::int32_t&);
    // Each row pairs a store counting method with the field it fills, so adding a count takes one
    // more row.
    const std::pair<Counter, std::int32_t*> counters[] = {
        {&CredentialStore::GetQtyPINs, &QtyPINs},
        {&CredentialStore::GetQtyiButtons, &QtyiButtons},
        {&CredentialStore::GetQtyTarnexKeys, &QtyTarnexKeys},
        {&CredentialStore::GetQtyCards, &QtyMagCards},
        {&CredentialStore::GetQtyZELPalmgates, &QtyZELPalmgates},
        {&CredentialStore::GetQtyStockiButtons, &QtyStockiButtons},
        {&CredentialStore::GetQtyStockCards, &QtyStockMagCards},
        {&CredentialStore::GetQtyStockTarnexKeys, &QtyStockTarnexKeys},
        {&CredentialStore::GetAllCredQty, &QtyAllCreds},
    };
    for (const auto& [count, quantity] : counters) {
        // Each count uses a fresh store on the shared connection. The first failure stops the
        // loop, and later fields keep their old values.
        if (const Status status = (CredentialStore(connection_).*count)(*quantity);
            status != kSuccess)
            return status;
    }
    return kSuccess;
}

}  // namespace tessera

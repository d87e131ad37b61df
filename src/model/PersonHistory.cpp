#include "model/PersonHistory.h"

#include <algorithm>
#include <set>

#include "model/CredentialDisposal.h"
#include "store/CredentialRecords.h"
#include "store/CredentialStore.h"
#include "store/DBConnection.h"

namespace tessera {

Status GetPersonCredentialHistory(clsDBConnection& connection, std::int32_t userNumber,
                                  std::vector<CredentialHistoryRecord>& rows) {
    std::vector<CredentialHistoryRecord> all;
    if (const Status read = CredentialStore(connection).BuildCredentialHistories(all, 0);
        read != kSuccess)
        return read;
    // This works in two passes. The first collects every credential the person ever owned, and the
    // second keeps all rows of those credentials, so rows under later holders stay too.
    std::set<std::int32_t> held;
    for (const auto& row : all) {
        if (row.OwnerID == userNumber) held.insert(row.CredID);
    }
    rows.clear();
    std::copy_if(all.begin(), all.end(), std::back_inserter(rows),
                 [&held](const CredentialHistoryRecord& row) { return held.count(row.CredID); });
    // A stable sort keeps the store's order among rows with the same date.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.Date > b.Date; });
    return kSuccess;
}

std::string HistoryHolder(const CredentialHistoryRecord& row) {
    // A positive OwnerID is a person; any other value is matched to a disposal code, with the
    // stored name as the fallback.
    if (row.OwnerID > 0) return row.OwnerName;
    for (const DisposalOption& option : DisposalOptions()) {
        if (option.Code == row.OwnerID) return option.Caption;
    }
    return row.OwnerName;
}

}  // namespace tessera

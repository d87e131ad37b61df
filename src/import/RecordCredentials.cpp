/*
 * Collects one record's credential steps and saves them through the connection: first all together
 * in one nested transaction, and only if that throws, each on its own. LoadStock fills the set of
 * stock values. In SaveTogether, that set decides whether a credential takes over a stock row
 * through SaveCredential or is inserted as new. Steps keep the order they were added in, so
 * Steps() lines up with the calls to Refuse and Add.
 */
#include "import/RecordCredentials.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "store/CredentialQueries.h"
#include "store/CredentialRecords.h"
#include "store/CredentialStore.h"
#include "store/DBConnection.h"
#include "store/NestedTransaction.h"

namespace tessera {

Status RecordCredentials::LoadStock() {
    std::vector<std::string> values;
    if (const Status read = GetStockValues(connection_, values); read != kSuccess) return read;
    // The set is replaced only after a successful read; a failing read leaves the earlier values
    // in place.
    stock_.clear();
    for (std::string& value : values) stock_.insert(std::move(value));
    return kSuccess;
}

void RecordCredentials::Refuse(std::string reason) { steps_.push_back({{}, std::move(reason)}); }

void RecordCredentials::Add(CredentialRecord credential, std::string reason) {
    steps_.push_back({std::move(credential), std::move(reason)});
}

void RecordCredentials::Save(std::int32_t owner) {
    const bool waiting = std::any_of(steps_.begin(), steps_.end(),
                                     [](const Step& step) { return step.credential.has_value(); });
    // A record with only refused steps needs no save, and SaveAlone runs only when the together
    // attempt threw.
    if (waiting && !SaveTogether(owner)) SaveAlone(owner);
}

// False, with nothing kept, when the engine failed.
bool RecordCredentials::SaveTogether(std::int32_t owner) {
    try {
        NestedTransaction together(connection_);
        for (Step& step : steps_) {
            if (!step.credential) continue;
            step.credential->OwnerId = owner;
            if (stock_.contains(step.credential->Value)) {
                // Taking over the stock row is a save of its own, undone alone when it fails.
                step.saved =
                    CredentialStore(connection_).SaveCredential(*step.credential) == kSuccess;
            } else {
                CredentialStore(connection_).InsertNewCredential(*step.credential);
                step.saved = true;
            }
        }
        together.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void RecordCredentials::SaveAlone(std::int32_t owner) {
    for (Step& step : steps_) {
        if (!step.credential) continue;
        // The ID is reset so nothing the together attempt left in the record carries into this
        // save. saved is rewritten for every waiting step, replacing any true from that attempt.
        step.credential->ID = 0;
        step.credential->OwnerId = owner;
        step.saved = CredentialStore(connection_).SaveCredential(*step.credential) == kSuccess;
    }
}

}  // namespace tessera

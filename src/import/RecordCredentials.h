#pragma once
// The credentials one import record adds, in the order the import takes them: each refused by
// a rule or waiting to be saved. They are saved together in one savepoint; only when the engine
// fails one are they saved again each in a savepoint of its own, so that every record ends as
// if each credential had been saved alone.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Errors.h"
#include "import/CredentialIndex.h"
#include "store/CredentialRecords.h"

namespace tessera {

class clsDBConnection;

class RecordCredentials {
public:
    struct Step {
        std::optional<CredentialRecord> credential;  // none: refused by a rule
        std::string reason;  // the problem when refused, or when the save fails
        bool saved = false;
    };

    explicit RecordCredentials(clsDBConnection& connection) : connection_(connection) {}

    // The values held in stock, read once: an import never puts a credential in stock.
    Status LoadStock();
    void Clear() { steps_.clear(); }
    void Refuse(std::string reason);
    void Add(CredentialRecord credential, std::string reason);
    // Saves the waiting credentials for the person; Steps() then tells which were saved.
    void Save(std::int32_t owner);
    const std::vector<Step>& Steps() const { return steps_; }

private:
    bool SaveTogether(std::int32_t owner);
    void SaveAlone(std::int32_t owner);

    clsDBConnection& connection_;
    std::unordered_set<std::string, TextHash, std::equal_to<>> stock_;
    std::vector<Step> steps_;
};

}  // namespace tessera

#pragma once
// Who held a credential value at a given moment, from the credential history: an index by
// value, each value's rows oldest first.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/OleDate.h"

namespace tessera {

struct HistoryOwner {
    std::string Name;
    std::int32_t UserID = 0;
    std::int32_t CredID = 0;
    OleDate Date = 0;
};

class OwnerHistory {
public:
    // Rows of one value must be added oldest first. Values match without regard to case.
    void Add(const std::string& value, HistoryOwner owner);
    bool Empty() const { return byValue_.empty(); }
    // The owner of the last row dated before the event, or the value's first owner when the
    // event is older than all of them; nullopt for a value without history.
    std::optional<HistoryOwner> OwnerAt(const std::string& value, OleDate eventDate) const;

private:
    std::unordered_map<std::string, std::vector<HistoryOwner>> byValue_;
};

}  // namespace tessera

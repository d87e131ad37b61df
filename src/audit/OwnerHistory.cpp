/*
 * Indexes history rows under the upper-cased value, so lookups match without regard to case.
 */
#include "audit/OwnerHistory.h"

#include "platform/TextUtil.h"

namespace tessera {

void OwnerHistory::Add(const std::string& value, HistoryOwner owner) {
    byValue_[ToUpperAscii(value)].push_back(std::move(owner));
}

std::optional<HistoryOwner> OwnerHistory::OwnerAt(const std::string& value,
                                                  OleDate eventDate) const {
    const auto found = byValue_.find(ToUpperAscii(value));
    if (found == byValue_.end()) return std::nullopt;
    const auto& rows = found->second;
    // Moves on while the next row predates the event: rows D1, D2, D3 and an event between D2 and
    // D3 give the second row.
    std::size_t owner = 0;
    while (owner + 1 < rows.size() && rows[owner + 1].Date < eventDate) ++owner;
    return rows[owner];
}

}  // namespace tessera

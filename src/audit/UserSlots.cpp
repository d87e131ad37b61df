#include "audit/UserSlots.h"

#include "base/Texts.h"

namespace tessera {

SlotOwner ResolveUserSlot(const std::vector<std::string>& items, long long slot) {
    const auto unresolved = [] { return SlotOwner{" ", Text(0, "Could not resolve user")}; };
    if (slot < 1 || 2 * slot > static_cast<long long>(items.size())) return unresolved();
    while (slot >= 1 && items[2 * slot - 1] == "#") --slot;
    // A list whose first name is "#" has nothing to point back to.
    if (slot < 1) return unresolved();
    return {items[2 * slot - 2], items[2 * slot - 1]};
}

}  // namespace tessera

#pragma once
// Turning a lock's user slot number back into the name and function saved with the door file.

#include <string>
#include <vector>

namespace tessera {

struct SlotOwner {
    std::string Function;
    std::string Name;
};

// items: the exported user list split at ";" (function and name per slot, slot 1 first).
// A name "#" stands for the slot before it. Slots outside the list give
// "Could not resolve user".
SlotOwner ResolveUserSlot(const std::vector<std::string>& items, long long slot);

}  // namespace tessera

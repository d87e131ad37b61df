#pragma once
// A hand reader user names one slot of the time zone table, but a right may hold several time
// zones. Such a user gets a slot of its own holding the intervals of all of them; users with
// the same zones share it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/HandReaderTimeTable.h"

namespace tessera {

// Slots above the facility's eight time zones are free for combinations.
inline constexpr int kFirstCombinedSlot = 9;

class CombinedZoneSlots {
public:
    explicit CombinedZoneSlots(HandReaderTimeTable& table) : table_(table) {}

    // The one slot that holds every given slot's intervals; a single slot is itself. nullopt,
    // with why, when the intervals do not fit one slot or every free slot is taken.
    std::optional<std::uint8_t> SlotFor(const std::vector<std::uint8_t>& slots,
                                        std::string& whyNot);

private:
    HandReaderTimeTable& table_;
    std::map<std::vector<std::uint8_t>, std::uint8_t> made_;
    int next_ = kFirstCombinedSlot;
};

}  // namespace tessera

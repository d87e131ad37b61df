/*
 * Builds, on demand, a slot in the reader's table that merges the intervals of several slots, and
 * remembers each merge by its exact slot list so later users with that list reuse it.
 */
#include "model/HandReaderZoneSlots.h"

#include "base/Texts.h"

namespace tessera {

std::optional<std::uint8_t> CombinedZoneSlots::SlotFor(const std::vector<std::uint8_t>& slots,
                                                       std::string& whyNot) {
    // An empty list gives slot 0, and a single slot is used as it is, without copying.
    if (slots.size() <= 1) return slots.empty() ? std::uint8_t{0} : slots.front();
    if (const auto made = made_.find(slots); made != made_.end()) return made->second;
    TimeZoneSlot combined{};
    std::size_t used = 0;
    for (const std::uint8_t slot : slots) {
        for (const TimeInterval& interval : table_.Slots[slot]) {
            if (interval.Days == 0) continue;
            if (used == combined.size()) {
                whyNot = Text(0, "its time zones take more than ") +
                         std::to_string(kIntervalsPerSlot) +
                         Text(0, " intervals, the most one reader time zone holds");
                return std::nullopt;
            }
            combined[used++] = interval;
        }
    }
    // Room is checked only after the intervals fit, so a failed merge takes no slot and is not
    // remembered.
    if (next_ >= kTimeZoneSlots) {
        whyNot = Text(0, "the reader's time zone table has no room for another mix of time zones");
        return std::nullopt;
    }
    const auto slot = static_cast<std::uint8_t>(next_++);
    table_.Slots[slot] = combined;
    made_.emplace(slots, slot);
    return slot;
}

}  // namespace tessera

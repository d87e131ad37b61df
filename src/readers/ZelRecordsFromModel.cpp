/*
 * Converts the model's hand-reader users, time table and daylight-saving dates into the reader
 * library's records. PartSendable checks each user with ZelUserFrom and then asks
 * CombinedZoneSlots for one slot that covers the user's time zones, splitting users into sendable
 * ones and left-out ones with a reason. ZelUsersFrom builds records for a whole bank and fails as
 * a whole on the first bad user. The time table is copied slot by slot, and the daylight dates go
 * as six bytes at a fixed offset of the setup record.
 */
#include "readers/ZelRecordsFromModel.h"

#include <algorithm>
#include <stdexcept>

#include "base/Texts.h"
#include "catalog/HexBytes.h"
#include "model/HandReaderZoneSlots.h"

namespace tessera::readers {
namespace {

// nullopt when HexToBytes throws std::invalid_argument or the byte count differs from
// kTemplateBytes, so a short or long template is refused rather than padded or cut.
std::optional<std::array<std::uint8_t, kTemplateBytes>> TemplateFrom(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = HexToBytes(hex);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    // Must come before the copy: a longer vector would run past the end of the array.
    if (bytes.size() != kTemplateBytes) return std::nullopt;
    std::array<std::uint8_t, kTemplateBytes> handTemplate{};
    std::ranges::copy(bytes, handTemplate.begin());
    return handTemplate;
}

// Narrows by static_cast, so for an integer value above 255 only the low byte is kept, e.g. 300
// becomes 44.
template <typename Number>
std::uint8_t Byte(Number value) {
    return static_cast<std::uint8_t>(value);
}

// Either the record or why the reader cannot take the user.
std::optional<ZelUserRecord> ZelUserFrom(const HandReaderUser& user,
                                         std::string* whyNot = nullptr) {
    ZelUserRecord zel;
    // A nonzero result from zelTextToID means the ID text was refused; whyNot is set only when the
    // caller passed one.
    if (zelTextToID(user.ID, zel.id) != 0) {
        if (whyNot) *whyNot = Text(0, "the ID is not a number of 1 to 10 digits");
        return std::nullopt;
    }
    const auto handTemplate = TemplateFrom(user.Template);
    if (!handTemplate) {
        if (whyNot) *whyNot = Text(0, "the hand template is not 18 hexadecimal digits");
        return std::nullopt;
    }
    zel.handTemplate = *handTemplate;
    zel.authorityLevel = Byte(user.MenuLevel);
    // The reject threshold is cut to 16 bits in the same way, keeping only its low 16 bits.
    zel.threshold = static_cast<std::uint16_t>(user.RejectThreshold);
    // Only the first slot reaches the record; a user with no slots gets slot 0.
    zel.timeZone = user.TimeZoneSlots.empty() ? 0 : user.TimeZoneSlots.front();
    return zel;
}

}  // namespace

// Copies the holidays and every interval of every slot field by field, so the reader table has
// exactly kTimeZoneSlots by kIntervalsPerSlot entries.
ZelTimeZoneTable ZelTableFrom(const HandReaderTimeTable& table) {
    ZelTimeZoneTable zel;
    zel.holidays = table.Holidays;
    for (std::size_t slot = 0; slot < kTimeZoneSlots; ++slot) {
        for (std::size_t interval = 0; interval < kIntervalsPerSlot; ++interval) {
            const TimeInterval& from = table.Slots[slot][interval];
            zel.zones[slot][interval] = {from.Start, from.End, from.Days};
        }
    }
    return zel;
}

// The table is taken by non-const reference only to hand it to CombinedZoneSlots.
SendableUsers PartSendable(const std::vector<HandReaderUser>& users, HandReaderTimeTable& table) {
    SendableUsers parted;
    CombinedZoneSlots combined(table);
    // Each user is copied, so its slots can be rewritten and the copy moved out without touching
    // the caller's vector.
    for (HandReaderUser user : users) {
        std::string whyNot;
        // SlotFor runs only when the record converts; whyNot then holds the reason from whichever
        // step refused the user.
        const auto slot = ZelUserFrom(user, &whyNot) ? combined.SlotFor(user.TimeZoneSlots, whyNot)
                                                     : std::nullopt;
        if (slot) {
            // A user with no time zones keeps the empty list, so ZelUserFrom later gives it slot
            // 0; otherwise the list becomes the single combined slot.
            if (!user.TimeZoneSlots.empty()) user.TimeZoneSlots = {*slot};
            parted.sendable.push_back(std::move(user));
        } else {
            parted.leftOut.push_back({std::move(user), whyNot});
        }
    }
    return parted;
}

// Records follow the bank's order; one bad user discards all records built so far.
std::optional<std::vector<ZelUserRecord>> ZelUsersFrom(const UserBank& users) {
    std::vector<ZelUserRecord> records;
    for (const HandReaderUser& user : users) {
        const auto record = ZelUserFrom(user);
        if (!record) return std::nullopt;
        records.push_back(*record);
    }
    return records;
}

// Writes month, day and hour of the change to daylight time, then of the change to standard time,
// at bytes 96 to 101 of the setup record, each narrowed by Byte.
void PutDaylightDates(ZelSetupRecord& setup, const ReaderDaylightDates& dates) {
    const std::array<std::uint8_t, 6> bytes{
        Byte(dates.toDaylight.month), Byte(dates.toDaylight.day), Byte(dates.toDaylight.hour),
        Byte(dates.toStandard.month), Byte(dates.toStandard.day), Byte(dates.toStandard.hour)};
    std::ranges::copy(bytes, setup.begin() + kSetupDaylightOffset);
}

}  // namespace tessera::readers

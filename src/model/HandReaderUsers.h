#pragma once
// The users a Palmgate II door's reader gets from the door's access rights, and how they are
// divided among the reader's user data banks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

class Ui;
class clsDBConnection;
struct clsAccessRight;

// What the reader is told of one user; the reader library turns ID into its own form.
struct HandReaderUser {
    std::string ID;                    // the reader ID (CredPlusPin)
    std::string Template;              // the hand template (CredValue)
    std::int32_t RejectThreshold = 0;  // from CredOther
    std::int32_t MenuLevel = 0;        // from CredOther
    // The time zone table's slots of the right's time zones, in time zone order.
    std::vector<std::uint8_t> TimeZoneSlots;
    std::string Person;  // the holder's display name, to name a user the reader cannot take
    bool operator==(const HandReaderUser&) const = default;
};

using UserBank = std::vector<HandReaderUser>;

inline constexpr int kDefaultBankCount = 2;

HandReaderUser UserFromRight(const clsAccessRight& right);

// The door's rights held by hand credentials, as users. nullopt, after telling the person,
// when the facility is not open or the rights cannot be read.
std::optional<std::vector<HandReaderUser>> HandReaderUsersOfDoor(clsDBConnection& connection,
                                                                 std::int32_t DoorNumber, Ui& ui);

// bankCount banks (at least one) in order; their sizes differ by at most one, the first
// ones taking more.
std::vector<UserBank> SplitIntoBanks(const std::vector<HandReaderUser>& users, int bankCount);

// The reader's own bank count, or, when it gave none (or none usable), the default of 2
// after telling the person.
int GetBankCount(std::optional<int> readerBankCount, Ui& ui);

}  // namespace tessera

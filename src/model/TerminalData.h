#pragma once
// What a Vantor terminal is sent for its door: the users of the door's card rights, the
// facility's time zones, the door's holidays and its auto-unlocks as offline commands.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/OleDate.h"

namespace tessera {

class Ui;
class clsDBConnection;

struct TerminalUser {
    std::int32_t Number = 0;     // the credential number
    std::string Card;            // the terminal card field of the card
    std::uint8_t TimeZones = 0;  // bit n - 1: time zone n of the right
    std::string Name;            // the holder's full name
    bool operator==(const TerminalUser&) const = default;
};

// A daily span on the days of its mask (Sunday bit 0); an end before the start runs past
// midnight.
struct TerminalSpan {
    std::uint8_t StartHour = 0, StartMinute = 0, EndHour = 0, EndMinute = 0, Days = 0;
    bool operator==(const TerminalSpan&) const = default;
};

struct TerminalTimeZone {
    std::uint8_t Number = 0;
    TerminalSpan Span;
    bool operator==(const TerminalTimeZone&) const = default;
};

struct TerminalHoliday {
    std::uint8_t Number = 0;
    CivilDateTime Start, End;
    std::uint8_t Mode = 0;
    bool operator==(const TerminalHoliday&) const = default;
};

inline constexpr std::uint8_t kOfflineUnlock = 1;

// An offline command: the terminal unlocks its door on its own over the span.
struct TerminalOfflineCommand {
    std::uint8_t Kind = kOfflineUnlock;
    TerminalSpan Span;
    bool operator==(const TerminalOfflineCommand&) const = default;
};

struct TerminalData {
    std::vector<TerminalUser> Users;
    std::vector<TerminalTimeZone> TimeZones;
    std::vector<TerminalHoliday> Holidays;
    std::vector<TerminalOfflineCommand> OfflineCommands;
};

// nullopt, after telling the person, when the door's rights or calendar cannot be read.
std::optional<TerminalData> TerminalDataOfDoor(clsDBConnection& connection,
                                               std::int32_t DoorNumber, Ui& ui);

}  // namespace tessera

#pragma once
// The events a Vantor terminal reports to the monitor, as audit entries: a card's events name
// the card's holder, the door's own events their text.

#include <cstdint>
#include <optional>
#include <string>

#include "audit/AuditEntry.h"
#include "store/DBConnection.h"

namespace tessera {

enum TerminalEventCode : int {
    kTerminalAccessGranted = 1,
    kTerminalAccessDenied = 2,
    kTerminalRefusedTimeZone = 3,
    kTerminalDoorForced = 4,
    kTerminalDoorOpenTooLong = 5,
    kTerminalRequestToExit = 6,
};

// The event's text; empty for a code outside 1 to 6.
std::string TerminalEventText(int code);

// nullopt for an unknown code. user: the credential number, nullopt for a door event.
std::optional<AuditEntry> ResolveTerminalEvent(clsDBConnection& connection, std::int32_t door,
                                               int code, const std::optional<std::string>& user,
                                               OleDate date);

}  // namespace tessera

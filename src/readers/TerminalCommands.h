#pragma once
// Command codes of the terminal line protocol; frames and answer statuses are the hand
// readers' (readers/HandReaderCommands.h).

#include <cstdint>

#include "readers/HandReaderCommands.h"

namespace tessera::readers {

enum class TerminalCommand : std::uint8_t {
    Identify = 0x21,
    DaylightSaving = 0x22,
    DateTime = 0x23,
    ClearUsers = 0x24,
    SendUser = 0x25,
    ClearTimeZones = 0x26,
    SendTimeZone = 0x27,
    ClearHolidays = 0x28,
    SendHoliday = 0x29,
    ClearOfflineCommands = 0x2A,
    SendOfflineCommand = 0x2B,
    SendSetup = 0x2C,
    GetEvent = 0x2D,
};

}  // namespace tessera::readers

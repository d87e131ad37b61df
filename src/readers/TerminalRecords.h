#pragma once
// The records of the terminal line protocol (docs/protocols.md, "Terminal line protocol").

#include <optional>
#include <span>
#include <string>

#include "model/TerminalData.h"
#include "readers/HandReaderFrame.h"
#include "readers/HandReaderRecords.h"

namespace tessera::readers {

inline constexpr std::size_t kTerminalSetupLength = 73;

// The next two daylight-saving changes; a change of all zeros: none.
struct TerminalDaylight {
    ZelTimeRecord toDaylight{};
    ZelTimeRecord toStandard{};
    bool operator==(const TerminalDaylight&) const = default;
};

struct TerminalInfo {
    std::uint8_t model = 0, firmwareMajor = 0, firmwareMinor = 0;
    std::uint32_t userCapacity = 0;
    bool operator==(const TerminalInfo&) const = default;
};

struct TerminalEvent {
    ZelTimeRecord time;
    std::uint8_t code = 0;
    std::uint32_t user = 0;  // the credential number, 0 for a door event
    bool operator==(const TerminalEvent&) const = default;
};

Bytes ToWire(const TerminalDaylight& daylight);
Bytes ToWire(const TerminalInfo& info);
Bytes ToWire(const TerminalUser& user);
Bytes ToWire(const TerminalTimeZone& zone);
Bytes ToWire(const TerminalHoliday& holiday);
Bytes ToWire(const TerminalOfflineCommand& command);
Bytes ToWire(const TerminalEvent& event);

std::optional<TerminalDaylight> DaylightFromWire(std::span<const std::uint8_t> bytes);
std::optional<TerminalInfo> TerminalInfoFromWire(std::span<const std::uint8_t> bytes);
std::optional<TerminalUser> TerminalUserFromWire(std::span<const std::uint8_t> bytes);
std::optional<TerminalTimeZone> TerminalTimeZoneFromWire(std::span<const std::uint8_t> bytes);
std::optional<TerminalHoliday> TerminalHolidayFromWire(std::span<const std::uint8_t> bytes);
std::optional<TerminalOfflineCommand> OfflineCommandFromWire(std::span<const std::uint8_t> bytes);
std::optional<TerminalEvent> TerminalEventFromWire(std::span<const std::uint8_t> bytes);
// The 73 setup digits; nullopt for another length or a character that is no digit.
std::optional<std::string> SetupFromWireText(std::span<const std::uint8_t> bytes);

}  // namespace tessera::readers

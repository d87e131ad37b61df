#pragma once
// The records the hand reader link exchanges, and their wire forms (docs/protocols.md).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/OleDate.h"
#include "readers/HandReaderFrame.h"

namespace tessera::readers {

struct ZelReaderInfo {
    std::uint8_t model = 0;
    std::uint8_t firmwareMajor = 0;
    std::uint8_t firmwareMinor = 0;
    std::uint8_t bankCount = 0;  // 0 = not told
    std::uint16_t userCapacity = 0;
    std::uint8_t minimumIdLength = 1;
    bool operator==(const ZelReaderInfo&) const = default;
};

// Year modulo 100.
struct ZelTimeRecord {
    std::uint8_t year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const ZelTimeRecord&) const = default;
};

constexpr std::size_t kSetupBytes = 128;
using ZelSetupRecord = std::array<std::uint8_t, kSetupBytes>;

// Times in units of 6 minutes from midnight; days a mask of weekdays and holidays.
struct ZelInterval {
    std::uint8_t start = 0, end = 0, days = 0;
    bool operator==(const ZelInterval&) const = default;
};

constexpr std::size_t kTimeZoneSlots = 60;
constexpr std::size_t kIntervalsPerSlot = 4;

struct ZelTimeZoneTable {
    std::array<std::array<std::uint32_t, 31>, 12> holidays{};  // 0 = ordinary day
    std::array<std::array<ZelInterval, kIntervalsPerSlot>, kTimeZoneSlots> zones{};
    bool operator==(const ZelTimeZoneTable&) const = default;
};

// Up to ten decimal digits, two per byte, right-aligned.
using ZelIdRecord = std::array<std::uint8_t, 5>;
constexpr std::size_t kTemplateBytes = 9;

struct ZelUserRecord {
    ZelIdRecord id{};
    std::array<std::uint8_t, kTemplateBytes> handTemplate{};
    std::uint8_t authorityLevel = 0;
    std::uint16_t threshold = 0;
    std::uint8_t timeZone = 0;
    bool operator==(const ZelUserRecord&) const = default;
};

constexpr std::size_t kUsersPerBank = 200;
using ZelBank = Bytes;

struct ZelEvent {
    ZelTimeRecord time;
    std::uint8_t code = 0;
    ZelIdRecord id{};
    bool operator==(const ZelEvent&) const = default;
};

// The reader's time record of a local date and time (year modulo 100).
ZelTimeRecord TimeRecord(const CivilDateTime& when);

// Library conversions: 0 on success, as the library's own calls.
int zelTextToID(const std::string& text, ZelIdRecord& id);
int zelUserRecordToData(std::span<const ZelUserRecord> users, ZelBank& bank);
void zelTimeZoneTableToData(const ZelTimeZoneTable& table, Bytes& data);

std::string IdText(const ZelIdRecord& id);

// Wire forms; each parse refuses a payload of the wrong size.
Bytes ToWire(const ZelReaderInfo& info);
Bytes ToWire(const ZelTimeRecord& time);
Bytes ToWire(const ZelUserRecord& user);
Bytes ToWire(const ZelEvent& event);
std::optional<ZelReaderInfo> ReaderInfoFromWire(std::span<const std::uint8_t> bytes);
std::optional<ZelTimeRecord> TimeFromWire(std::span<const std::uint8_t> bytes);
std::optional<ZelSetupRecord> SetupFromWire(std::span<const std::uint8_t> bytes);
std::optional<ZelTimeZoneTable> TimeZoneTableFromWire(std::span<const std::uint8_t> bytes);
std::optional<ZelUserRecord> UserFromWire(std::span<const std::uint8_t> bytes);
std::optional<std::vector<ZelUserRecord>> BankUsers(std::span<const std::uint8_t> bank);
std::optional<ZelEvent> EventFromWire(std::span<const std::uint8_t> bytes);

}  // namespace tessera::readers

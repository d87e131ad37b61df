/*
 * Packs and parses the fixed-size byte records the hand reader link carries: reader info, clock
 * time, setup block, time zone table, users, data banks and events. Each ToWire writes fields in
 * declaration order, and each FromWire parse first checks the exact payload size and then reads
 * the same fields back in that order through a Cursor, so a change to one side must be mirrored on
 * the other. The zel-prefixed conversions return 0 on success and 1 on refused input. IdText
 * undoes zelTextToID except for leading zeros.
 */
#include "readers/HandReaderRecords.h"

#include <algorithm>

#include "readers/WireBytes.h"

namespace tessera::readers {

namespace {

// Reader info is four single bytes, a 16-bit capacity and one more byte: seven in all.
constexpr std::size_t kReaderInfoBytes = 7;
constexpr std::size_t kTimeBytes = 6;
// A user is 5 ID bytes, 9 template bytes, one authority byte, a 16-bit threshold and one time zone
// byte: 18. An event is the 6-byte time, a code byte and the 5-byte ID: 12.
constexpr std::size_t kUserBytes = 18;
constexpr std::size_t kEventBytes = 12;
// 12 months of 31 four-byte holiday words (1488 bytes), then 60 slots of 4 three-byte intervals
// (720 bytes), 2208 in all.
constexpr std::size_t kTableBytes = 12 * 31 * 4 + kTimeZoneSlots * kIntervalsPerSlot * 3;

ZelTimeRecord ReadTime(Cursor& in) {
    ZelTimeRecord time;
    // Reads year, month, day, hour, minute, second, the same order ToWire(ZelTimeRecord) writes
    // them.
    for (auto* field : {&time.year, &time.month, &time.day, &time.hour, &time.minute, &time.second})
        *field = in.Byte();
    return time;
}

ZelUserRecord ReadUser(Cursor& in) {
    ZelUserRecord user;
    user.id = in.Array<5>();
    user.handTemplate = in.Array<kTemplateBytes>();
    user.authorityLevel = in.Byte();
    user.threshold = in.Get16();
    user.timeZone = in.Byte();
    return user;
}

}  // namespace

// Keeps only the last two decimal digits of the year, so the century is lost; the other fields are
// narrowed to a byte as they stand.
ZelTimeRecord TimeRecord(const CivilDateTime& when) {
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    return {byte(when.year % 100), byte(when.month),  byte(when.day),
            byte(when.hour),       byte(when.minute), byte(when.second)};
}

int zelTextToID(const std::string& text, ZelIdRecord& id) {
    // Empty text, more than ten characters or any non-digit is refused with 1 and leaves id
    // unchanged.
    if (text.empty() || text.size() > 10) return 1;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 1;
    // Left-pads to ten digits and packs two per byte, high nibble first: "1234" becomes
    // "0000001234" and then the bytes 00 00 00 12 34.
    const std::string digits = std::string(10 - text.size(), '0') + text;
    for (std::size_t i = 0; i < id.size(); ++i)
        id[i] = static_cast<std::uint8_t>(((digits[2 * i] - '0') << 4) | (digits[2 * i + 1] - '0'));
    return 0;
}

std::string IdText(const ZelIdRecord& id) {
    std::string digits;
    for (const auto byte : id) {
        digits += static_cast<char>('0' + (byte >> 4));
        digits += static_cast<char>('0' + (byte & 0x0F));
    }
    // Leading zeros are dropped, so an ID entered as "0071234" reads back as "71234"; an all-zero
    // ID gives "0" rather than an empty string.
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

int zelUserRecordToData(std::span<const ZelUserRecord> users, ZelBank& bank) {
    // More than 200 users is refused before the bank is cleared, so the caller's bank keeps its
    // old contents.
    if (users.size() > kUsersPerBank) return 1;
    bank.clear();
    // The layout is a 16-bit user count followed by each user's 18 bytes; three users make 56
    // bytes, the size BankUsers demands exactly.
    Put16(bank, static_cast<std::uint16_t>(users.size()));
    for (const auto& user : users) {
        const auto wire = ToWire(user);
        bank.insert(bank.end(), wire.begin(), wire.end());
    }
    return 0;
}

void zelTimeZoneTableToData(const ZelTimeZoneTable& table, Bytes& data) {
    data.clear();
    // Holidays go month by month, day by day, as 32-bit words, then each slot's four intervals as
    // start, end, days; TimeZoneTableFromWire reads them back in this order.
    for (const auto& month : table.holidays)
        for (const auto day : month) Put32(data, day);
    for (const auto& slot : table.zones)
        for (const auto& interval : slot)
            data.insert(data.end(), {interval.start, interval.end, interval.days});
}

Bytes ToWire(const ZelReaderInfo& info) {
    Bytes out{info.model, info.firmwareMajor, info.firmwareMinor, info.bankCount};
    Put16(out, info.userCapacity);
    out.push_back(info.minimumIdLength);
    return out;
}

Bytes ToWire(const ZelTimeRecord& time) {
    return {time.year, time.month, time.day, time.hour, time.minute, time.second};
}

Bytes ToWire(const ZelUserRecord& user) {
    Bytes out(user.id.begin(), user.id.end());
    out.insert(out.end(), user.handTemplate.begin(), user.handTemplate.end());
    out.push_back(user.authorityLevel);
    Put16(out, user.threshold);
    out.push_back(user.timeZone);
    return out;
}

Bytes ToWire(const ZelEvent& event) {
    Bytes out = ToWire(event.time);
    out.push_back(event.code);
    out.insert(out.end(), event.id.begin(), event.id.end());
    return out;
}

std::optional<ZelReaderInfo> ReaderInfoFromWire(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kReaderInfoBytes) return std::nullopt;
    Cursor in(bytes);
    ZelReaderInfo info;
    info.model = in.Byte();
    info.firmwareMajor = in.Byte();
    info.firmwareMinor = in.Byte();
    info.bankCount = in.Byte();
    info.userCapacity = in.Get16();
    info.minimumIdLength = in.Byte();
    return info;
}

std::optional<ZelTimeRecord> TimeFromWire(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kTimeBytes) return std::nullopt;
    Cursor in(bytes);
    return ReadTime(in);
}

std::optional<ZelSetupRecord> SetupFromWire(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kSetupBytes) return std::nullopt;
    return Cursor(bytes).Array<kSetupBytes>();
}

std::optional<ZelTimeZoneTable> TimeZoneTableFromWire(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kTableBytes) return std::nullopt;
    Cursor in(bytes);
    ZelTimeZoneTable table;
    for (auto& month : table.holidays)
        for (auto& day : month) day = in.Get32();
    for (auto& slot : table.zones)
        for (auto& interval : slot) interval = {in.Byte(), in.Byte(), in.Byte()};
    return table;
}

std::optional<ZelUserRecord> UserFromWire(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kUserBytes) return std::nullopt;
    Cursor in(bytes);
    return ReadUser(in);
}

std::optional<std::vector<ZelUserRecord>> BankUsers(std::span<const std::uint8_t> bank) {
    // Needs at least the two count bytes; a count over 200, or a size other than 2 plus count
    // times 18, refuses the whole bank.
    if (bank.size() < 2) return std::nullopt;
    Cursor in(bank);
    const std::size_t count = in.Get16();
    if (count > kUsersPerBank || bank.size() != 2 + count * kUserBytes) return std::nullopt;
    std::vector<ZelUserRecord> users;
    for (std::size_t i = 0; i < count; ++i) users.push_back(ReadUser(in));
    return users;
}

std::optional<ZelEvent> EventFromWire(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kEventBytes) return std::nullopt;
    Cursor in(bytes);
    ZelEvent event;
    event.time = ReadTime(in);
    event.code = in.Byte();
    event.id = in.Array<5>();
    return event;
}

}  // namespace tessera::readers

/*
 * Converts the terminal protocol's records to and from payload bytes, with numbers written
 * big-endian through Put32 and read through Cursor. Each ToWire appends a record's fields in a
 * fixed order. Its FromWire counterpart hands the payload to Parse, which rejects any length but
 * the record's exact size and then reads the same fields in the same order. Some readers also
 * check ranges and return nullopt for an out-of-bounds field, while times, event codes and holiday
 * modes are taken as they come. Text fields have fixed widths and are padded with spaces.
 */
#include "readers/TerminalRecords.h"

#include <algorithm>

#include "base/Windows1252.h"
#include "readers/WireBytes.h"

namespace tessera::readers {
namespace {

constexpr std::size_t kTimeBytes = 6;
constexpr std::size_t kInfoBytes = 7;
constexpr std::size_t kCardBytes = 16;
constexpr std::size_t kNameBytes = 24;
// Number (4) + card (16) + time-zone byte (1) + name (24) = 45 bytes.
constexpr std::size_t kUserBytes = 4 + kCardBytes + 1 + kNameBytes;
constexpr std::size_t kSpanBytes = 5;
constexpr std::size_t kDateBytes = 5;
// Holiday number, two five-byte dates, then the mode byte: 12 bytes.
constexpr std::size_t kHolidayBytes = 1 + 2 * kDateBytes + 1;
// Six time bytes, the event code and a four-byte user number: 11 bytes.
constexpr std::size_t kEventBytes = kTimeBytes + 1 + 4;

// Cuts or pads to exactly width bytes: "AB" at width 4 becomes "AB  ", and a 20-character card at
// width 16 loses its last 4.
void PutText(Bytes& out, const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    out.insert(out.end(), field.begin(), field.end());
}

std::string GetText(Cursor& in, std::size_t width) {
    std::string text;
    for (std::size_t i = 0; i < width; ++i) text += static_cast<char>(in.Byte());
    // Trailing spaces are stripped; for an all-space field find_last_not_of gives npos, npos + 1
    // wraps to 0, and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void PutSpan(Bytes& out, const TerminalSpan& span) {
    out.insert(out.end(),
               {span.StartHour, span.StartMinute, span.EndHour, span.EndMinute, span.Days});
}

TerminalSpan GetSpan(Cursor& in) {
    TerminalSpan span;
    for (auto* field : {&span.StartHour, &span.StartMinute, &span.EndHour, &span.EndMinute,
                        &span.Days})
        *field = in.Byte();
    return span;
}

bool ValidSpan(const TerminalSpan& span) {
    // Days must fit in seven bits.
    return span.StartHour < 24 && span.EndHour < 24 && span.StartMinute < 60 &&
           span.EndMinute < 60 && span.Days < 0x80;
}

void PutTime(Bytes& out, const ZelTimeRecord& time) {
    out.insert(out.end(), {time.year, time.month, time.day, time.hour, time.minute, time.second});
}

ZelTimeRecord GetTime(Cursor& in) {
    ZelTimeRecord time;
    for (auto* field : {&time.year, &time.month, &time.day, &time.hour, &time.minute, &time.second})
        *field = in.Byte();
    return time;
}

// A holiday's start or end: year modulo 100, month, day, hour, minute.
void PutDate(Bytes& out, const CivilDateTime& date) {
    // Each value is cut to one byte; year 2031 goes out as 31.
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    out.insert(out.end(), {byte(date.year % 100), byte(date.month), byte(date.day),
                           byte(date.hour), byte(date.minute)});
}

std::optional<CivilDateTime> GetDate(Cursor& in) {
    CivilDateTime date;
    // The year comes back as 2000 plus the byte, so only years 2000 to 2099 survive a round trip:
    // 1999 goes out as 99 and returns as 2099.
    date.year = 2000 + in.Byte();
    date.month = in.Byte();
    date.day = in.Byte();
    date.hour = in.Byte();
    date.minute = in.Byte();
    // Seconds are not on the wire and come back as zero.
    date.second = 0;
    // The day is checked against 31 only, not against the month's length.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.hour > 23 ||
        date.minute > 59)
        return std::nullopt;
    return date;
}

template <typename Read>
auto Parse(std::span<const std::uint8_t> bytes, std::size_t size, Read read)
    -> decltype(read(std::declval<Cursor&>())) {
    // This exact-size check is what keeps every Cursor read in bounds, since Cursor does no
    // checking of its own.
    if (bytes.size() != size) return std::nullopt;
    Cursor in(bytes);
    return read(in);
}

}  // namespace

Bytes ToWire(const TerminalDaylight& daylight) {
    Bytes out;
    PutTime(out, daylight.toDaylight);
    PutTime(out, daylight.toStandard);
    return out;
}

Bytes ToWire(const TerminalInfo& info) {
    Bytes out{info.model, info.firmwareMajor, info.firmwareMinor};
    Put32(out, info.userCapacity);
    return out;
}

Bytes ToWire(const TerminalUser& user) {
    Bytes out;
    // A negative number goes out as its two's complement bits, and the signed cast on reading
    // restores it.
    Put32(out, static_cast<std::uint32_t>(user.Number));
    PutText(out, user.Card, kCardBytes);
    out.push_back(user.TimeZones);
    // The name is converted to Windows-1252 before padding, so the width counts bytes of the
    // converted text.
    PutText(out, ToWindows1252(user.Name), kNameBytes);
    return out;
}

Bytes ToWire(const TerminalTimeZone& zone) {
    Bytes out{zone.Number};
    PutSpan(out, zone.Span);
    return out;
}

Bytes ToWire(const TerminalHoliday& holiday) {
    Bytes out{holiday.Number};
    PutDate(out, holiday.Start);
    PutDate(out, holiday.End);
    out.push_back(holiday.Mode);
    return out;
}

Bytes ToWire(const TerminalOfflineCommand& command) {
    Bytes out{command.Kind};
    PutSpan(out, command.Span);
    return out;
}

Bytes ToWire(const TerminalEvent& event) {
    Bytes out;
    PutTime(out, event.time);
    out.push_back(event.code);
    Put32(out, event.user);
    return out;
}

std::optional<TerminalDaylight> DaylightFromWire(std::span<const std::uint8_t> bytes) {
    return Parse(bytes, 2 * kTimeBytes, [](Cursor& in) -> std::optional<TerminalDaylight> {
        TerminalDaylight daylight;
        daylight.toDaylight = GetTime(in);
        daylight.toStandard = GetTime(in);
        return daylight;
    });
}

std::optional<TerminalInfo> TerminalInfoFromWire(std::span<const std::uint8_t> bytes) {
    return Parse(bytes, kInfoBytes, [](Cursor& in) -> std::optional<TerminalInfo> {
        TerminalInfo info;
        info.model = in.Byte();
        info.firmwareMajor = in.Byte();
        info.firmwareMinor = in.Byte();
        info.userCapacity = in.Get32();
        return info;
    });
}

std::optional<TerminalUser> TerminalUserFromWire(std::span<const std::uint8_t> bytes) {
    return Parse(bytes, kUserBytes, [](Cursor& in) -> std::optional<TerminalUser> {
        TerminalUser user;
        user.Number = static_cast<std::int32_t>(in.Get32());
        user.Card = GetText(in, kCardBytes);
        user.TimeZones = in.Byte();
        user.Name = FromWindows1252(GetText(in, kNameBytes));
        return user;
    });
}

std::optional<TerminalTimeZone> TerminalTimeZoneFromWire(std::span<const std::uint8_t> bytes) {
    return Parse(bytes, 1 + kSpanBytes, [](Cursor& in) -> std::optional<TerminalTimeZone> {
        TerminalTimeZone zone;
        zone.Number = in.Byte();
        zone.Span = GetSpan(in);
        // Time zones are numbered 1 to 8.
        if (zone.Number < 1 || zone.Number > 8 || !ValidSpan(zone.Span)) return std::nullopt;
        return zone;
    });
}

std::optional<TerminalHoliday> TerminalHolidayFromWire(std::span<const std::uint8_t> bytes) {
    return Parse(bytes, kHolidayBytes, [](Cursor& in) -> std::optional<TerminalHoliday> {
        TerminalHoliday holiday;
        holiday.Number = in.Byte();
        const auto start = GetDate(in);
        const auto end = GetDate(in);
        holiday.Mode = in.Byte();
        // Both dates are read before either is checked, keeping the reads in wire order; the mode
        // is accepted unchecked.
        if (!start || !end) return std::nullopt;
        holiday.Start = *start;
        holiday.End = *end;
        return holiday;
    });
}

std::optional<TerminalOfflineCommand> OfflineCommandFromWire(std::span<const std::uint8_t> bytes) {
    return Parse(bytes, 1 + kSpanBytes, [](Cursor& in) -> std::optional<TerminalOfflineCommand> {
        TerminalOfflineCommand command;
        command.Kind = in.Byte();
        command.Span = GetSpan(in);
        // Only the unlock kind is accepted.
        if (command.Kind != kOfflineUnlock || !ValidSpan(command.Span)) return std::nullopt;
        return command;
    });
}

std::optional<TerminalEvent> TerminalEventFromWire(std::span<const std::uint8_t> bytes) {
    return Parse(bytes, kEventBytes, [](Cursor& in) -> std::optional<TerminalEvent> {
        TerminalEvent event;
        event.time = GetTime(in);
        event.code = in.Byte();
        event.user = in.Get32();
        return event;
    });
}

std::optional<std::string> SetupFromWireText(std::span<const std::uint8_t> bytes) {
    // Each byte is compared against ASCII '0' to '9'.
    if (bytes.size() != kTerminalSetupLength ||
        !std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace tessera::readers

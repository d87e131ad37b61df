/*
 * Writes and parses monitor event lines: the reader's fields come from the door line, and parsing
 * rebuilds the door list's form so that ParseDoorListLine reads the reader, then checks the time,
 * the code and the id in turn.
 */
#include "audit/MonitorEventLine.h"

#include <cstdio>
#include <vector>

#include "audit/AuditDate.h"
#include "base/HandEventTexts.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

constexpr std::size_t kFields = 7;

std::string TimeText(const CivilDateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return text;
}

// Exactly "YYYY-MM-DD HH:MM:SS" naming a real moment.
std::optional<CivilDateTime> ParseTime(std::string_view text) {
    // The length and the five separators are checked before any number is parsed; AuditMoment must
    // then accept the parsed values as a moment.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto part = [&](std::size_t at, std::size_t length) {
        return ParseInteger<int>(text.substr(at, length));
    };
    const auto year = part(0, 4), month = part(5, 2), day = part(8, 2), hour = part(11, 2),
               minute = part(14, 2), second = part(17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    const CivilDateTime civil{*year, *month, *day, *hour, *minute, *second};
    if (!AuditMoment(civil)) return std::nullopt;
    return civil;
}

std::string ReaderFields(const MonitorDoorLine& reader) {
    // Only kind 0 writes its port; any other kind leaves the field empty, so the line keeps seven
    // fields either way.
    const std::string port = reader.kind == 0 ? std::to_string(reader.port) : "";
    return std::to_string(reader.kind) + "\t" + reader.address + "\t" + port + "\t" +
           std::to_string(reader.readerAddress);
}

// The reader fields in the door list's own form, so one parser reads both.
std::string DoorListForm(const std::vector<std::string>& fields) {
    // A kind 1 line with an empty port drops the port field and gives three fields: kind, address
    // and reader address.
    if (fields[0] == "1" && fields[2].empty())
        return fields[0] + "\t" + fields[1] + "\t" + fields[3];
    return fields[0] + "\t" + fields[1] + "\t" + fields[2] + "\t" + fields[3];
}

}  // namespace

std::string MonitorEventLine(const MonitorEvent& event) {
    return ReaderFields(event.reader) + "\t" + TimeText(event.time) + "\t" +
           std::to_string(event.code) + "\t" + event.id.value_or("") + "\r\n";
}

std::optional<MonitorEvent> ParseMonitorEventLine(std::string_view line) {
    const auto fields = Split(line, '\t');
    if (fields.size() != kFields) return std::nullopt;
    const auto reader = ParseDoorListLine(DoorListForm(fields));
    const auto time = ParseTime(fields[4]);
    const auto code = ParseInteger<int>(fields[5]);
    if (!reader || !time || !code || *code < 0 || *code >= kHandEventCount) return std::nullopt;
    MonitorEvent event{*reader, *time, *code, std::nullopt};
    if (!fields[6].empty()) {
        // Up to ten digits and no leading zero: "0" passes, while "07" and an eleven-digit id do
        // not.
        if (!IsAllDigits(fields[6]) || fields[6].size() > 10 ||
            (fields[6].size() > 1 && fields[6][0] == '0'))
            return std::nullopt;
        event.id = fields[6];
    }
    return event;
}

}  // namespace tessera

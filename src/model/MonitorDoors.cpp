/*
 * Builds the monitor's door list from the facility's doors and reads its lines back.
 * OnLineDoorLines picks the hand reader and terminal doors, and LineOf turns each door's lock spec
 * into a reachable line or drops the door. MonitorDoorList joins the kept lines with DoorListLine,
 * whose output ParseDoorListLine reads back.
 */
#include "model/MonitorDoors.h"

#include "base/Texts.h"
#include "catalog/DeviceTypes.h"
#include "model/Device.h"
#include "model/ReaderConnection.h"
#include "platform/TextUtil.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

constexpr std::int32_t kTcp = 0;
constexpr std::int32_t kSerial = 1;

// nullopt when the door cannot be reached.
std::optional<MonitorDoorLine> LineOf(clsDevice& door, std::int32_t handReaderPort) {
    const auto line = ReaderConnectionOf(door.LockSpec());
    if (!line) return std::nullopt;
    MonitorDoorLine result{door.ID, line->connectionType, line->address, 0, line->readerAddress,
                           door.DevType};
    if (line->connectionType == kTcp) {
        if (!ValidIPv4(line->address)) return std::nullopt;
        // A terminal keeps the port from its own lock spec; every other door type uses the
        // facility's hand reader port.
        result.port = door.DevType == kVantor ? line->port : handReaderPort;
        return result;
    }
    // Any kind other than TCP is checked as serial, and an empty address or "0" leaves the door
    // out.
    if (line->address.empty() || line->address == "0") return std::nullopt;
    return result;
}

}  // namespace

bool SameReader(const MonitorDoorLine& a, const MonitorDoorLine& b) {
    // The door number and lock type are not compared, so two doors on one unit count as the same
    // reader.
    return a.kind == b.kind && a.address == b.address && a.port == b.port &&
           a.readerAddress == b.readerAddress;
}

std::string DoorListLine(const MonitorDoorLine& line) {
    const std::string reader = std::to_string(line.readerAddress);
    if (line.kind == kTcp)
        return "0\t" + line.address + "\t" + std::to_string(line.port) + "\t" + reader;
    return "1\t" + line.address + "\t" + reader;
}

std::optional<MonitorDoorLine> ParseDoorListLine(std::string_view text) {
    const auto fields = Split(text, '\t');
    if (fields.empty() || (fields[0] != "0" && fields[0] != "1")) return std::nullopt;
    MonitorDoorLine line;
    line.kind = fields[0] == "0" ? kTcp : kSerial;
    // A TCP line needs four fields and a serial line three. The reader address comes from the last
    // field either way, and door, type and a serial line's port stay 0.
    if (fields.size() != (line.kind == kTcp ? 4u : 3u) || fields[1].empty()) return std::nullopt;
    line.address = fields[1];
    const auto reader = ParseInteger<std::int32_t>(fields.back());
    if (!reader || *reader < 0) return std::nullopt;
    line.readerAddress = *reader;
    if (line.kind == kSerial) return line;
    const auto port = ParseInteger<std::int32_t>(fields[2]);
    // The port must lie in the TCP range 1 to 65535.
    if (!port || *port <= 0 || *port > 65535) return std::nullopt;
    line.port = *port;
    return line;
}

std::vector<MonitorDoorLine> OnLineDoorLines(clsDBConnection& connection, bool& onLine) {
    std::vector<DeviceRecord> doors;
    std::vector<MonitorDoorLine> lines;
    onLine = false;
    // A door list that cannot be read watches no door.
    if (DoorStore(connection).GetAllDevices(doors) != kSuccess) return lines;
    for (const DeviceRecord& record : doors) {
        if (record.DevType != kPalmgateII && record.DevType != kVantor) continue;
        // onLine is set by the door type alone, before LineOf can drop the door.
        onLine = true;
        clsDevice door(connection, record);
        if (auto line = LineOf(door, connection.Facility().HandReaderPort))
            lines.push_back(std::move(*line));
    }
    return lines;
}

std::optional<std::string> MonitorDoorList(clsDBConnection& connection, Ui& ui) {
    bool onLine = false;
    const auto lines = OnLineDoorLines(connection, onLine);
    // The two messages tell apart a facility with no on-line door from one whose on-line doors all
    // lack a usable line. A failed door read also shows the first message.
    if (!onLine) {
        ui.Message(Text(0, "No Doors are configured as online"), Text(0, "No Doors To Monitor"),
                   Icon::Exclamation);
        return std::nullopt;
    }
    if (lines.empty()) {
        ui.Message(Text(0, "No Valid Online Doors to Monitor"), Text(0, "No Doors To Monitor"),
                   Icon::Exclamation);
        return std::nullopt;
    }
    std::string list;
    for (const auto& line : lines) list += DoorListLine(line) + "\r\n";
    return list;
}

}  // namespace tessera

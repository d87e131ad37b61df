#include "model/MonitorDoors.h"

#include "base/Texts.h"
#include "catalog/DeviceTypes.h"
#include "model/Device.h"
#include "model/ReaderConnection.h"

namespace tessera {
namespace {

// Empty when the door cannot be reached.
std::string MonitorLine(clsDevice& door) {
    const auto line = ReaderConnectionOf(door.LockSpec());
    if (!line) return {};
    const std::string reader = std::to_string(line->readerAddress);
    if (line->connectionType == 0) {
        if (!ValidIPv4(line->address)) return {};
        const std::int32_t port = door.DevType == kVantor ? line->port : kHandReaderPort;
        return "0\t" + line->address + "\t" + std::to_string(port) + "\t" + reader;
    }
    if (line->address.empty() || line->address == "0") return {};
    return "1\t" + line->address + "\t" + reader;
}

}  // namespace

std::optional<std::string> MonitorDoorList(clsDBConnection& connection, Ui& ui) {
    std::vector<DeviceRecord> doors;
    connection.GetAllDevices(doors);
    std::string list;
    bool onLine = false;
    for (const DeviceRecord& record : doors) {
        if (record.DevType != kPalmgateII && record.DevType != kVantor) continue;
        onLine = true;
        clsDevice door(record);
        door.SetDBConnection(connection);
        if (const std::string line = MonitorLine(door); !line.empty()) list += line + "\r\n";
    }
    if (!onLine) {
        ui.Message(Text(0, "No Doors are configured as online"), Text(0, "No Doors To Monitor"),
                   Icon::Exclamation);
        return std::nullopt;
    }
    if (list.empty()) {
        ui.Message(Text(0, "No Valid Online Doors to Monitor"), Text(0, "No Doors To Monitor"),
                   Icon::Exclamation);
        return std::nullopt;
    }
    return list;
}

}  // namespace tessera

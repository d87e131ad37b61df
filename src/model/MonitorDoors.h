#pragma once
// The list of on-line doors handed to the monitor program: one line per hand reader or
// terminal, tab-separated fields, lines ended by CR LF.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

// How the monitor reaches one reader. The port is the TCP port; 0 on a serial line, whose
// port number is the address.
struct MonitorDoorLine {
    std::int32_t door = 0;  // the door number; 0 when read back from a list
    std::int32_t kind = 0;  // 0 TCP/IP, 1 serial
    std::string address;
    std::int32_t port = 0;
    std::int32_t readerAddress = 0;
    std::int32_t type = 0;  // the door's lock type; 0 when read back from a list
};

// Same line and unit, whatever door number either carries.
bool SameReader(const MonitorDoorLine& a, const MonitorDoorLine& b);
// The door list line, without its CR LF: TCP/IP "0", address, port, reader address;
// serial "1", port number, reader address.
std::string DoorListLine(const MonitorDoorLine& line);
// nullopt when the line is not one DoorListLine writes.
std::optional<MonitorDoorLine> ParseDoorListLine(std::string_view text);

// Every on-line door (hand reader or terminal) that can be reached, in door order. onLine is
// set when the facility has on-line doors at all, reachable or not.
std::vector<MonitorDoorLine> OnLineDoorLines(clsDBConnection& connection, bool& onLine);

// The port is the terminal's, the HandReaderPort setting (3001) for a hand reader, as the
// readers are programmed. A door without a usable address is
// left out. nullopt, after telling the person, when there is no on-line door or none usable.
std::optional<std::string> MonitorDoorList(clsDBConnection& connection, Ui& ui);

}  // namespace tessera

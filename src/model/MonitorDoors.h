#pragma once
// The list of on-line doors handed to the monitor program: one line per hand reader or
// terminal, tab-separated fields, lines ended by CR LF.

#include <optional>
#include <string>

#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

// TCP/IP: "0", address, port (the terminal's, 3001 for a hand reader), reader address;
// serial: "1", port number, reader address. A door without a usable address is left out.
// nullopt, after telling the person, when there is no on-line door or none usable.
std::optional<std::string> MonitorDoorList(clsDBConnection& connection, Ui& ui);

}  // namespace tessera

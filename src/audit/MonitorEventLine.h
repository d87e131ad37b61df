#pragma once
// One line of the monitor's events file (ASCII, CR LF):
// kind TAB address TAB port TAB reader TAB YYYY-MM-DD HH:MM:SS TAB code TAB id.
// The first four fields name the reader as the door list does, except that a serial line
// leaves the port field empty ("1", port number, "", reader address), so every line has the
// same fields. The id is decimal without leading zeros, empty when the reader's ID record
// held something other than digits.

#include <optional>
#include <string>
#include <string_view>

#include "model/MonitorDoors.h"
#include "platform/OleDate.h"

namespace tessera {

struct MonitorEvent {
    MonitorDoorLine reader;
    CivilDateTime time;
    int code = 0;
    std::optional<std::string> id;
};

// With its CR LF.
std::string MonitorEventLine(const MonitorEvent& event);
// One line without its line end; nullopt when any field is malformed or the code is not a
// hand reader event code (0 to 55).
std::optional<MonitorEvent> ParseMonitorEventLine(std::string_view line);

}  // namespace tessera

#pragma once
// Reading a Tarnex key from the serial key reader: "Insert Key", then the reader is polled
// until a key is in it, the time limit passes or Cancel is pressed. Only a standard key is
// taken.

#include <optional>
#include <string>

#include "desk/DeskReadHooks.h"

namespace tessera {

class Ui;
class clsFacility;

namespace readers {
class UnitLine;
}

// On the reader at the settings file's serial port (port n is device index n - 1 of the
// KeyReaderSerialDevice pattern).
std::optional<std::string> ReadTarnexKey(const clsFacility& facility, Ui& ui,
                                         const DeskReadHooks& hooks);

// On an open line to the reader. nullopt after telling the person why not.
std::optional<std::string> ReadTarnexKeyOn(readers::UnitLine& line, Ui& ui,
                                           const DeskReadHooks& hooks);

}  // namespace tessera

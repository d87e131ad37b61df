// libFuzzer target: the profile file reader takes any file without crashing, and a value saved
// into it reads back.

#include "FuzzInput.h"
#include "base/Ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    INI ini(fuzz::AsFile("Settings.ini", fuzz::Text(data, size)));
    ini.KeyGet("Settings", "Language", "");
    ini.Exists(INI::kKeep, "Settings");
    ini.SectionGet("Settings");
    ini.SectionValues("Programmed Locks");
    ini.KeySave("7", "Settings", "Fuzz");
    if (ini.KeyGet("Settings", "Fuzz", "") != "7") __builtin_trap();
    return 0;
}

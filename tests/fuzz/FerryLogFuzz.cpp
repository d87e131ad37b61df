// libFuzzer target: Ferry.log is read as the door status does it, its section of programmed
// locks and each date, without crashing.

#include "FuzzInput.h"
#include "base/Ini.h"
#include "model/DoorStatus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    const auto log = fuzz::AsFile("Ferry.log", fuzz::Text(data, size));
    for (const auto& [key, value] : INI(log).SectionValues("Programmed Locks")) FerryLogDate(value);
    return 0;
}

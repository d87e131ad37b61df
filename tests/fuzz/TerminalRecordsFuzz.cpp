// libFuzzer target: the terminal record decoders take any bytes, framed or not, without
// crashing or reading beyond them.

#include <span>

#include "FuzzInput.h"
#include "readers/HandReaderFrame.h"
#include "readers/TerminalRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera::readers;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto decoded = DecodeFrame(bytes);
    for (const auto record : {bytes, std::span<const std::uint8_t>(decoded.frame.payload)}) {
        DaylightFromWire(record);
        TerminalInfoFromWire(record);
        TerminalUserFromWire(record);
        TerminalTimeZoneFromWire(record);
        TerminalHolidayFromWire(record);
        OfflineCommandFromWire(record);
        TerminalEventFromWire(record);
        SetupFromWireText(record);
    }
    return 0;
}

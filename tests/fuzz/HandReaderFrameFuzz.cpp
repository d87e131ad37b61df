// libFuzzer target: the hand reader frame decoder and the record parsers must take any bytes
// without crashing or reading beyond them. Built and run by scripts/fuzz (./run fuzz).

#include <cstddef>
#include <cstdint>
#include <span>

#include "readers/HandReaderFrame.h"
#include "readers/HandReaderRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera::readers;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto decoded = DecodeFrame(bytes);
    if (decoded.status == DecodeStatus::Complete && decoded.used > size) __builtin_trap();
    // Checksummed frames are rare in random input, so the parsers also get the raw bytes.
    for (const auto record : {bytes, std::span<const std::uint8_t>(decoded.frame.payload)}) {
        BankUsers(record);
        TimeZoneTableFromWire(record);
        ReaderInfoFromWire(record);
        UserFromWire(record);
        EventFromWire(record);
    }
    return 0;
}

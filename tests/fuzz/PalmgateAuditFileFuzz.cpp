// libFuzzer target: the reader of Palmgate audit files (.Jnn) takes any bytes without crashing.

#include "FuzzInput.h"
#include "audit/PalmgateAudits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::ReadPalmgateRecords(tessera::fuzz::Text(data, size));
    return 0;
}

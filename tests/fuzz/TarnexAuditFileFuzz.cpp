// libFuzzer target: the reader of Tarnex audit files (.TXA) takes any bytes without crashing.

#include "FuzzInput.h"
#include "audit/TarnexAuditFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::ReadTarnexAuditFile(tessera::fuzz::Text(data, size));
    return 0;
}

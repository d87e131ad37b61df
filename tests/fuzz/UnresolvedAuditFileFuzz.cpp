// libFuzzer target: the reader of unresolved audit files (.Ann) takes any bytes without crashing.

#include "FuzzInput.h"
#include "audit/QMAuditFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::ReadUnresolvedAuditFile(tessera::fuzz::Text(data, size));
    return 0;
}

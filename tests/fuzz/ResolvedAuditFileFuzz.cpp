// libFuzzer target: the reader of resolved audit files (.Rnn) takes any bytes without crashing.

#include "FuzzInput.h"
#include "audit/QMAuditFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::ReadResolvedAuditFile(tessera::fuzz::Text(data, size), 7);
    return 0;
}

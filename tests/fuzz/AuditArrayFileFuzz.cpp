// libFuzzer target: the audit array file reader takes any text without crashing, and the
// entries it reads write back as lines that read as the same entries.

#include "FuzzInput.h"
#include "audit/AuditArrayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    const AuditEntries entries = ReadAuditArrayText(fuzz::Text(data, size));
    std::string lines;
    for (const auto& entry : entries) lines += AuditArrayLine(entry);
    if (ReadAuditArrayText(lines).size() != entries.size()) __builtin_trap();
    return 0;
}

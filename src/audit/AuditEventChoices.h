#pragma once
// The hand reader events offered by the audit event dialog, in code order: codes 1 to 55
// (code 0, "Buffer Empty", is never kept), with the dialog's own texts.

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

struct AuditEventChoice {
    std::int32_t code;
    std::string text;
};

std::vector<AuditEventChoice> AuditEventChoices();

}  // namespace tessera

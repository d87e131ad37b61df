#pragma once
// The lines of the audit array file, where events wait that could not be stored: door number,
// date and time, function and name, tab-separated, CR LF.

#include <optional>
#include <string>
#include <string_view>

#include "audit/AuditEntry.h"

namespace tessera {

std::string AuditArrayLine(const AuditEntry& entry);
// Every well-formed line of the file's text; other lines are passed over.
AuditEntries ReadAuditArrayText(std::string_view text);

}  // namespace tessera

#pragma once
// The date and time texts of audit files, read as the system's date conversion reads them.

#include <optional>
#include <string_view>

#include "platform/DateText.h"

namespace tessera {

// The 22-character date field of an audit line: "time,date" or "time AM date"; the zero date
// when neither form gives a valid date.
OleDate ParseAuditDate(std::string_view field);

// The generation timestamp at the end of an unresolved file's first header field: the date in
// its first 11 characters, the time in its last 8. 0 when not a date.
OleDate ParseHeaderStamp(std::string_view stamp);

}  // namespace tessera

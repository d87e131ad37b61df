#pragma once
// The date and time texts of audit files, read as the system's date conversion reads them.

#include <optional>
#include <string_view>

#include "platform/OleDate.h"

namespace tessera {

// Blank-separated M/D/YY[YY] and H:MM[:SS] [AM|PM] in either order; nullopt when not a date.
std::optional<OleDate> DateFromText(std::string_view text);

// The 22-character date field of an audit line: "time,date" or "time AM date"; the zero date
// when neither form gives a valid date.
OleDate ParseAuditDate(std::string_view field);

// The generation timestamp at the end of an unresolved file's first header field: the date in
// its first 11 characters, the time in its last 8. 0 when not a date.
OleDate ParseHeaderStamp(std::string_view stamp);

}  // namespace tessera

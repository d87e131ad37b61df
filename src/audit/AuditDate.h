#pragma once
// The dates of audit events. Every audit source reads its dates here, so that a moment that
// cannot be (February 31, 13 PM, minute 60) is refused alike everywhere instead of being
// stored as some other moment.

#include <optional>
#include <string_view>

#include "platform/DateText.h"

namespace tessera {

// The moment when the parts name a real calendar day (years 100 to 9999) and time of day.
std::optional<OleDate> AuditMoment(const CivilDateTime& civil);
// Words M/D/YY[YY] and H:MM[:SS] [AM|PM] in either order, as the system's date conversion
// reads them; nullopt when they do not name a real moment.
std::optional<OleDate> AuditMomentOfText(std::string_view text);
// Seconds since 1 January 1970 00:00:00 (no time zone); nullopt outside years 100 to 9999.
std::optional<OleDate> AuditMomentOfUnixSeconds(long long seconds);

// The 22-character date field of an audit line: "time,date" or "time AM date". nullopt when
// it has one of these forms but names no real moment, so that the line is refused; the zero
// date when it has neither form.
std::optional<OleDate> ParseAuditDate(std::string_view field);

// The generation timestamp at the end of an unresolved file's first header field: the date in
// its first 11 characters, the time in its last 8. 0 when not a date.
OleDate ParseHeaderStamp(std::string_view stamp);

}  // namespace tessera

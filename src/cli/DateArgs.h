#pragma once
// Dates on the command line: "YYYY-MM-DD" or "YYYY-MM-DD HH:MM".

#include <optional>
#include <string>

#include "platform/OleDate.h"

namespace tessera::cli {

// nullopt when the text is neither form or names no real date.
std::optional<OleDate> ParseDateArg(const std::string& text);
// As ParseDateArg, but a date without a time is the last minute of that day: the end of a
// period given by its days.
std::optional<OleDate> ParseEndDateArg(const std::string& text);
// "YYYY-MM-DD", with " HH:MM" when the time is not midnight; "" for date 0 (none).
std::string FormatDateArg(OleDate date);

}  // namespace tessera::cli

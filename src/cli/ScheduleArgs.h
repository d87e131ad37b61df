#pragma once
// Times, weekday masks and number lists on the command line.

#include <optional>
#include <string>
#include <vector>

#include "platform/OleDate.h"

namespace tessera::cli {

// "HH:MM" as a time of day on day zero.
std::optional<OleDate> ParseTimeArg(const std::string& text);
std::string FormatTimeArg(OleDate time);
// Seven "0"/"1" characters, Sunday first.
std::optional<std::string> ParseDayMaskArg(const std::string& text);
// "1,3,4": positive whole numbers.
std::optional<std::vector<std::int32_t>> ParseNumberListArg(const std::string& text);

}  // namespace tessera::cli

#pragma once
// Choice of the log file for this program start: eight-digit names, a new number for each
// start unless the newest file is still empty.

#include <filesystem>
#include <string>

namespace tessera {

inline constexpr const char* kLogFileFirstLine = "Start of LogFile";

// Returns the file name (not the path) inside the folder and makes sure the file exists.
// Failures are not reported: logging then simply writes nothing.
std::string ChooseLogFile(const std::filesystem::path& logFolder) noexcept;

}  // namespace tessera

#pragma once
// Appending one line to the events file, which the program renames away to consume. The line
// is on disk before this returns, so the reader may forget the event.

#include <filesystem>
#include <string_view>

namespace tessera::monitor {

// Opens for appending (0600 when new) and takes the file's lock; when the file was renamed
// away meanwhile, opens the new one instead. Writes the whole line, syncs, unlocks. False when
// any step fails.
bool AppendEventLine(const std::filesystem::path& file, std::string_view line);

}  // namespace tessera::monitor

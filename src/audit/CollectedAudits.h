#pragma once
// Collected audit files wait in Export/Collected/NNN/ until their facility is stored: their
// events are only in the working copy until then, and a working copy refused after a crash
// would take them along. The files go back to the export folder when the working copy is
// refused, and are deleted once the facility is stored.

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/Facility.h"

namespace tessera {

std::filesystem::path CollectedFolder(const clsFacility& facility, std::int32_t facilityNumber);
// A file whose events were stored into the open facility; log begins the log entry.
void SetAsideCollected(const clsFacility& facility, const std::filesystem::path& file,
                       const std::string& log);
// The facility was stored: its collected files are no longer needed.
void ForgetCollected(const clsFacility& facility, std::int32_t facilityNumber);
// The working copy was refused: its collected files are read again at the next collection.
void ReturnCollected(const clsFacility& facility, std::int32_t facilityNumber);

}  // namespace tessera

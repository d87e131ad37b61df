#pragma once
// The lines of the facility information box, and where the facility's files are.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Facility.h"
#include "store/DBConnection.h"

namespace tessera {

// Where the latest backup copy of the facility is (the backup folder, else the root folder).
std::filesystem::path BackupCopyFile(const clsFacility& facility);

std::vector<std::string> FacilityInfoLines(const clsFacility& facility,
                                           clsDBConnection& connection);

}  // namespace tessera

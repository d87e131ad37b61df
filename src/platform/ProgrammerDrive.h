#pragma once
// Where the QUIP hand-held programmer is: the folder of the ProgrammerPath setting, else the
// mount point of a volume labelled "QUIP".

#include <filesystem>
#include <optional>
#include <string>

namespace tessera {

std::optional<std::filesystem::path> FindProgrammerDrive(const std::string& programmerPathSetting);

}  // namespace tessera

#pragma once
// Stands in for the transfer tool and the locks: checks Capindex.ndx and the door program
// files of a folder, "programs" each door by recording it in Ferry.log.

#include <filesystem>
#include <string>
#include <vector>

namespace tessera::sim {

struct ProgrammedDoor {
    std::string key;  // F001-G001-P0007
    std::string name;
    std::size_t users = 0;
    std::string file;                // the door program file, empty for a door without one
    std::string stamp;               // its generation time, "hh:mm:00 AM, mm/dd/yy"
    std::vector<std::string> names;  // the user of each slot, slot 1 first (Windows-1252)
};

// Throws std::runtime_error naming the file and line of the first malformed line.
std::vector<ProgrammedDoor> ReadExport(const std::filesystem::path& folder);
// Adds the doors to the "Programmed Locks" section of Ferry.log in the folder.
void RecordProgrammed(const std::filesystem::path& folder, const std::vector<ProgrammedDoor>& doors,
                      long long epochSeconds);

}  // namespace tessera::sim

#pragma once
// clsFileCapIndex: Capindex.ndx, which tells the programmer and the transfer tool which
// program file belongs to which door.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/OleDate.h"

namespace tessera {

inline constexpr const char* kCapIndexFileName = "Capindex.ndx";

// The controller password as the index carries it (see docs/protocols.md).
std::string EncodeControllerPassword(const std::string& password);

class clsFileCapIndex {
public:
    bool SetExportPath(const std::filesystem::path& path);
    const std::filesystem::path& ExportPath() const { return exportPath_; }
    bool AddHeaderLine(OleDate DateStamp, const std::string& OldTarnexProgKey,
                       const std::string& TarnexProgKey,
                       const std::string& PGQMProgrammingPassword);
    bool AddDoorLine(std::int32_t DoorNumber, const std::string& DoorName,
                     std::int32_t FacilityNumber, const std::string& FacilityName,
                     std::int32_t GroupNumber, const std::string& GroupName,
                     const std::string& LockSerialNumber, bool AssignPointID,
                     std::int32_t Locktype);
    std::size_t DoorLineCount() const { return doorLines_.size(); }
    // Writes header and door lines, replacing the file; nothing without door lines.
    bool WriteCapIndex() const;
    // Rewrites an existing index with its header line only.
    bool RemoveAllDoorLines() const;
    static bool CheckForExistingFile(const std::filesystem::path& path);
    static bool DeleteCapIndexFile(const std::filesystem::path& exportPath);

private:
    std::filesystem::path exportPath_;
    std::string header_;
    std::vector<std::string> doorLines_;
};

}  // namespace tessera

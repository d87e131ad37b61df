/*
 * Builds Capindex.ndx in memory and writes it in one go. SetExportPath must name an existing
 * folder, AddHeaderLine sets the one header line, and each AddDoorLine appends a line.
 * WriteCapIndex then joins the lines with CRLF, converts them to Windows-1252 and writes them
 * through WriteSetFile. RemoveAllDoorLines and DeleteCapIndexFile work on the file already on
 * disk.
 */
#include "programming/CapIndexFile.h"

#include <cstdio>

#include "catalog/DeviceTypes.h"
#include "platform/Files.h"
#include "platform/StagedFiles.h"
#include "programming/DoorProgramFile.h"
#include "base/Windows1252.h"

namespace tessera {
namespace {

constexpr unsigned char kPasswordKey = 0x5A;

// Relies on kDV1800 through kKP320 being consecutive type numbers.
bool HasProgramFile(std::int32_t type) {
    return type == kQMLock || type == kPalmgateQM || (type >= kDV1800 && type <= kKP320);
}

// Zero-padded, never cut: 7 at width 3 gives "007", 1234 stays "1234".
std::string Padded(std::int32_t value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

}  // namespace

// Each byte is XORed with kPasswordKey and written as two upper-case hex digits, so 'A' (0x41)
// becomes "1B" and the text doubles in length.
std::string EncodeControllerPassword(const std::string& password) {
    std::string encoded;
    for (const char c : password) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c) ^ kPasswordKey);
        encoded += hex;
    }
    return encoded;
}

bool clsFileCapIndex::SetExportPath(const std::filesystem::path& path) {
    if (!CheckForExistingFile(path)) return false;
    exportPath_ = path;
    return true;
}

bool clsFileCapIndex::AddHeaderLine(OleDate DateStamp, const std::string& OldTarnexProgKey,
                                    const std::string& TarnexProgKey,
                                    const std::string& PGQMProgrammingPassword) {
    // The new key goes in the second field and the old key in the third.
    header_ = "0;" + TarnexProgKey + ";" + OldTarnexProgKey + ";" +
              EncodeControllerPassword(PGQMProgrammingPassword) +
              ";DIRO Version 4.0;CAP Index File;@TS:" + ProgramDateStamp(DateStamp) + ";;F";
    return true;
}

bool clsFileCapIndex::AddDoorLine(std::int32_t DoorNumber, const std::string& DoorName,
                                  std::int32_t FacilityNumber, const std::string& FacilityName,
                                  std::int32_t GroupNumber, const std::string& GroupName,
                                  const std::string& LockSerialNumber, bool AssignPointID,
                                  std::int32_t Locktype) {
    // Facility 1, group 2, door 15 starts "1;2;15;F001-G002-P0015;"; names pass through
    // DeviceField, so a ';' in a name cannot add a field.
    std::string line = std::to_string(FacilityNumber) + ";" + std::to_string(GroupNumber) + ";" +
                       std::to_string(DoorNumber) + ";F" + Padded(FacilityNumber, 3) + "-G" +
                       Padded(GroupNumber, 3) + "-P" + Padded(DoorNumber, 4) + ";" +
                       DeviceField(FacilityName) + ";" + DeviceField(GroupName) + ";" +
                       DeviceField(DoorName) + ";";
    // Only doors with a program file get its name, the "F" field, the serial and the point-ID
    // flag; Palmgate QM doors get the controller name.
    if (HasProgramFile(Locktype)) {
        line += DoorFileNameFor(FacilityNumber, GroupNumber, DoorNumber, Locktype == kPalmgateQM) +
                ";F;" + LockSerialNumber + ";" + (AssignPointID ? "1" : "0") + ";";
    }
    doorLines_.push_back(std::move(line));
    return true;
}

bool clsFileCapIndex::WriteCapIndex() const {
    // Without door lines or a path nothing is written, and any file already there is left as it
    // was.
    if (doorLines_.empty() || exportPath_.empty()) return false;
    std::string contents = header_ + "\r\n";
    for (const auto& line : doorLines_) contents += line + "\r\n";
    try {
        WriteSetFile(exportPath_ / kCapIndexFileName, ToWindows1252(contents));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Keeps the file on disk up to and including its first CRLF and writes it with WriteFileAtomic,
// outside any staged set; any exception gives false.
bool clsFileCapIndex::RemoveAllDoorLines() const {
    const auto file = exportPath_ / kCapIndexFileName;
    try {
        const std::string contents = ReadWholeFile(file);
        WriteFileAtomic(file, contents.substr(0, contents.find("\r\n") + 2));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// True only for an existing directory; the error_code overload turns a failed check into false
// instead of throwing.
bool clsFileCapIndex::CheckForExistingFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// std::filesystem::remove reports no error for a missing file, so that case counts as deleted.
bool clsFileCapIndex::DeleteCapIndexFile(const std::filesystem::path& exportPath) {
    std::error_code error;
    std::filesystem::remove(exportPath / kCapIndexFileName, error);
    return !error;
}

}  // namespace tessera

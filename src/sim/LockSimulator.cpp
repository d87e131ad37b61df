/*
 * Validates an exported lock-programming folder and logs each door as programmed. The folder's
 * index is split into CR LF lines, and its header and door lines are matched against fixed
 * patterns. A door line that names a program file leads to that file being read for its slot
 * owners, user count and generation stamp. The first malformed line throws through Malformed with
 * the file and 1-based line number. RecordProgrammed then saves one entry per door in an INI log
 * in the same folder.
 */
#include "sim/LockSimulator.h"

#include <regex>
#include <stdexcept>

#include "base/Ini.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"
#include "programming/CapIndexFile.h"
#include "base/Windows1252.h"

namespace tessera::sim {
namespace fs = std::filesystem;
namespace {

std::vector<std::string> Lines(const fs::path& file) {
    // The file must end in CR LF, and that final pair is cut before splitting. So "a\r\nb\r\n"
    // gives {"a","b"}, and a bare LF stays inside a line. Text shorter than two characters throws.
    std::string text = FromWindows1252(ReadWholeFile(file));
    if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n") {
        throw std::runtime_error(file.string() + ": lines must end with CR LF");
    }
    text.resize(text.size() - 2);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

[[noreturn]] void Malformed(const fs::path& file, std::size_t line, const std::string& why) {
    throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + why);
}

void CheckUserLine(const fs::path& file, std::size_t number, const std::string& line) {
    // An optional six-hex-digit tag between bars, then semicolon-separated fields, several of
    // which are limited to fixed digit sets or lengths. The whole line must match.
    static const std::regex kUserLine(
        R"((\|[0-9A-F]{6}\|)?[^;]*;[^;]*;[^;]*;[1-7];[13];[01]{16};[01]{4};[^;]*;;([0-9A-F]{4})?;([0-9A-F]{4})?;([0-9A-F]{16})?;)");
    if (!std::regex_match(line, kUserLine)) Malformed(file, number, "malformed user line");
}

// The slot owners and the generation stamp of a door file, after checking every line.
void ReadDoorFile(const fs::path& file, ProgrammedDoor& door) {
    const auto lines = Lines(file);
    // With fewer than four lines, the line count itself is reported as the failing line number.
    if (lines.size() < 4) Malformed(file, lines.size(), "a door file has four header lines");
    if (lines[0].size() < 2 || lines[0].substr(lines[0].size() - 2) != ";;")
        Malformed(file, 1, "malformed door line");
    if (lines[1].size() < 2 || lines[1].substr(lines[1].size() - 2) != ";;")
        Malformed(file, 2, "malformed time zone line");
    if (lines[2].find(";;;;") == std::string::npos) Malformed(file, 3, "malformed holiday line");
    if (lines[3].size() < 4 || lines[3].substr(lines[3].size() - 4) != ";;;;")
        Malformed(file, 4, "malformed settings line");
    for (std::size_t i = 4; i < lines.size(); ++i) {
        CheckUserLine(file, i + 1, lines[i]);
        // The name is the first field. A leading bar tag is eight characters long, so
        // "|0A1B2C|Smith" becomes "Smith". It is re-encoded because Lines decoded the file from
        // Windows-1252.
        std::string name = lines[i].substr(0, lines[i].find(';'));
        if (name.size() > 8 && name[0] == '|') name = name.substr(8);
        door.names.push_back(ToWindows1252(name));
    }
    // Every line after the four header lines is one user slot.
    door.users = lines.size() - 4;
    door.file = file.filename().string();
    // The stamp is the first field of the settings line.
    door.stamp = lines[3].substr(0, lines[3].find(';'));
}

}  // namespace

std::vector<ProgrammedDoor> ReadExport(const fs::path& folder) {
    const fs::path index = folder / kCapIndexFileName;
    const auto lines = Lines(index);
    static const std::regex kHeader(
        R"(0;[^;]*;[^;]*;[0-9A-F]*;DIRO Version 4\.0;CAP Index File;@TS:[^;]*;;F)");
    // Lines always returns at least one element, so front() exists even for a file that is only CR
    // LF.
    if (!std::regex_match(lines.front(), kHeader)) Malformed(index, 1, "malformed header line");
    static const std::regex kKey(R"(F\d{3}-G\d{3}-P\d{4})");
    std::vector<ProgrammedDoor> doors;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = Split(lines[i], ';');
        // A door line needs at least eight fields, must end in ';' (an empty last field), and has
        // a key such as F001-G001-P0007 in field 3.
        if (fields.size() < 8 || !fields.back().empty() || !std::regex_match(fields[3], kKey)) {
            Malformed(index, i + 1, "malformed door line");
        }
        ProgrammedDoor door;
        door.key = fields[3];
        door.name = fields[6];
        if (fields.size() > 8) {
            // Twelve pieces here means eleven fields plus the empty piece after the trailing ';'.
            if (fields.size() != 12)
                Malformed(index, i + 1, "a door line with a file has eleven fields");
            // Only a door file of this folder: the index never leads the tool elsewhere.
            static const std::regex kDoorFile(R"(\d{8}\.[DE]\d{2})", std::regex::icase);
            // Accepts eight digits, a dot, D or E, and two digits, in any case.
            if (!std::regex_match(fields[7], kDoorFile))
                Malformed(index, i + 1, "not a door file name: " + fields[7]);
            ReadDoorFile(folder / fields[7], door);
        }
        doors.push_back(door);
    }
    return doors;
}

void RecordProgrammed(const fs::path& folder, const std::vector<ProgrammedDoor>& doors,
                      long long epochSeconds) {
    // The text saved for each door joins epoch seconds, door name and user count, e.g.
    // "1700000000,Front,3 users".
    INI log(folder / "Ferry.log");
    for (const auto& door : doors) {
        log.KeySave(std::to_string(epochSeconds) + "," + door.name + "," +
                        std::to_string(door.users) + " users",
                    "Programmed Locks", door.key);
    }
}

}  // namespace tessera::sim

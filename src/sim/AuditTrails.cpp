/*
 * Writes the audit trail files that the simulated locks leave for collection. The writers walk the
 * programmed doors and keep only those whose 12-character file name has the right letter in its
 * extension, 'D' or 'E'. They name each trail by replacing that letter, and write the contents in
 * one atomic write. Event times count back from endTime in seconds and are turned into calendar
 * fields through an OLE date. The Tarnex writer instead makes one file for a single lock ID.
 */
#include "sim/AuditTrails.h"

#include <algorithm>
#include <cstdio>

#include "platform/Files.h"
#include "platform/OleDate.h"

namespace tessera::sim {
namespace fs = std::filesystem;
namespace {

// The OLE date of 1970-01-01, so dividing seconds by 86400 and adding this gives the OLE date.
constexpr OleDate kUnixEpoch = 25569.0;

std::string Padded(std::string text, std::size_t width) {
    // Pads with spaces or cuts to exactly width characters.
    text.resize(width, ' ');
    return text;
}

// Each door's trail takes its own seconds, the first door's ending at endTime, as locks
// seldom report at the same moment.
CivilDateTime EventTime(const TrailOptions& options, std::size_t door, int event) {
    // With events 3 and endTime 1000, door 0 gets seconds 998, 999 and 1000, and door 1 gets 995
    // to 997.
    const long long seconds = options.endTime - static_cast<long long>(door) * options.events -
                              (options.events - 1 - event);
    return FromOleDate(kUnixEpoch + static_cast<double>(seconds) / 86400.0);
}

// "hh:mm:ss AM mm/dd/yyyy": exactly the 22 columns of the date field.
std::string BlankDate(const CivilDateTime& c) {
    char text[40];
    // Hour 0 prints as 12 AM and hour 13 as 01 PM.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %s %02d/%02d/%04d",
                  c.hour % 12 == 0 ? 12 : c.hour % 12, c.minute, c.second,
                  c.hour < 12 ? "AM" : "PM", c.month, c.day, c.year);
    return text;
}

// "HH:MM:SS,mm/dd/yyyy", 24-hour, padded to 22 columns.
std::string CommaDate(const CivilDateTime& c) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d,%02d/%02d/%04d", c.hour, c.minute, c.second,
                  c.month, c.day, c.year);
    // The text is 19 characters, so three spaces fill it to 22.
    return Padded(text, 22);
}

// The door file's "hh:mm:00 AM, mm/dd/yy" as "MM/DD/YYYY HH:MM:SS".
std::string HeaderStamp(const std::string& stamp) {
    int hour = 0, minute = 0, second = 0, month = 0, day = 0, year = 0;
    char meridiem[3] = {};
    // "10:30:00 PM, 03/04/24" gives hour 10, "PM" and year 24. Fields that fail to parse stay 0.
    std::sscanf(stamp.c_str(), "%d:%d:%d %2s, %d/%d/%d", &hour, &minute, &second, meridiem, &month,
                &day, &year);
    // 12 AM becomes 0 and 12 PM stays 12; the two-digit year is then read as 2000 to 2099.
    hour = hour % 12 + (meridiem[0] == 'P' ? 12 : 0);
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", month, day, 2000 + year, hour,
                  minute, second);
    return text;
}

std::string WithoutCommas(std::string text) {
    for (char& c : text) {
        if (c == ',') c = ' ';
    }
    return text;
}

bool HasTrail(const ProgrammedDoor& door) {
    // Checks the "FFFGGGDD.Dnn" shape. Doors without user names are skipped, because every trail
    // picks its users from that list.
    return door.file.size() == 12 && door.file[9] == 'D' && !door.names.empty();
}

std::string TrailName(const ProgrammedDoor& door, char letter) {
    std::string name = door.file;
    name[9] = letter;
    return name;
}

std::string UnresolvedTrail(const ProgrammedDoor& door, std::size_t index,
                            const TrailOptions& options) {
    const std::string stamp = HeaderStamp(door.stamp);
    // The stamp stands right-aligned in the last 22 columns of the first field.
    std::string text =
        "Audit Trail " + door.file + std::string(22 - stamp.size(), ' ') + stamp + "\r\n";
    for (const std::string& line :
         {"Door " + WithoutCommas(door.name), "Lock " + door.key,
          "Users " + std::to_string(door.names.size()), "Events " + std::to_string(options.events),
          std::string("tessera-sim"), std::string(), std::string()}) {
        text += line + "\r\n";
    }
    const int users = static_cast<int>(door.names.size());
    for (int i = 0; i < options.events; ++i) {
        const std::string event =
            i % 4 == 3 ? "Door Forced Open" : "User# " + std::to_string(i % users + 1);
        char sequence[8];
        // The sequence wraps after 9999 and always has four digits.
        std::snprintf(sequence, sizeof sequence, "%04d", i % 10000);
        text += sequence + Padded(event, 36) + BlankDate(EventTime(options, index, i)) + "\r\n";
    }
    if (options.damaged) {
        text += "bad\r\n";
        // The extra event names slot users + 1, one beyond the door's list, at the last event's
        // time.
        text += "0000" + Padded("User# " + std::to_string(users + 1), 36) +
                BlankDate(EventTime(options, index, options.events - 1)) + "\r\n";
    }
    return text;
}

std::string ResolvedTrail(const ProgrammedDoor& door, std::size_t index,
                          const TrailOptions& options) {
    std::string text = "Resolved Audit Trail\r\nDoor " + door.name + "\r\n" + std::string(62, '-') +
                       "\r\n F  Name" + std::string(32, ' ') + "Date\r\n";
    for (int i = 0; i < options.events; ++i) {
        // Comes before events 4, 9, 14 and so on.
        if (i % 5 == 4) text += "    Invalid User Attempt\r\n";
        // The names repeat in list order, one per event.
        const std::string name = door.names[i % door.names.size()];
        text += "    " + Padded(name, 36) + CommaDate(EventTime(options, index, i)) + "\r\n";
    }
    if (options.damaged) text += "x\r\n";
    return text;
}

}  // namespace

void WriteUnresolvedTrails(const fs::path& folder, const std::vector<ProgrammedDoor>& doors,
                           const TrailOptions& options) {
    for (std::size_t index = 0; index < doors.size(); ++index) {
        if (HasTrail(doors[index]))
            WriteFileAtomic(folder / TrailName(doors[index], 'A'),
                            UnresolvedTrail(doors[index], index, options));
    }
}

void WriteResolvedTrails(const fs::path& folder, const std::vector<ProgrammedDoor>& doors,
                         const TrailOptions& options) {
    for (std::size_t index = 0; index < doors.size(); ++index) {
        if (HasTrail(doors[index]))
            WriteFileAtomic(folder / TrailName(doors[index], 'R'),
                            ResolvedTrail(doors[index], index, options));
    }
}

namespace {

constexpr int kIdentityVerified = 7;
constexpr std::size_t kPalmgateHeader = 102;
constexpr std::size_t kPalmgateRecord = 18;

// Ten decimal digits, two to a byte.
void PutUserId(std::string& record, const std::string& id) {
    const std::string digits =
        std::string(10 - std::min<std::size_t>(10, id.size()), '0') + id.substr(0, 10);
    for (std::size_t i = 0; i < 5; ++i) {
        record[8 + i] = static_cast<char>(((digits[2 * i] - '0') << 4) | (digits[2 * i + 1] - '0'));
    }
}

std::string PalmgateRecord(const CivilDateTime& c, const std::string& userId) {
    // Byte 0 and bytes 13 to 17 stay zero; bytes 1 to 6 hold second to year, byte 7 the event and
    // bytes 8 to 12 the user ID.
    std::string record(kPalmgateRecord, '\0');
    record[1] = static_cast<char>(c.second);
    record[2] = static_cast<char>(c.minute);
    record[3] = static_cast<char>(c.hour);
    record[4] = static_cast<char>(c.day);
    record[5] = static_cast<char>(c.month);
    // Only the last two digits of the year are kept.
    record[6] = static_cast<char>(c.year % 100);
    record[7] = static_cast<char>(kIdentityVerified);
    PutUserId(record, userId);
    return record;
}

CivilDateTime SecondsToCivil(long long seconds) {
    return FromOleDate(kUnixEpoch + static_cast<double>(seconds) / 86400.0);
}

}  // namespace

void WritePalmgateTrails(const fs::path& folder, const std::vector<ProgrammedDoor>& doors,
                         const std::vector<std::string>& userIds, long long endTime) {
    for (const auto& door : doors) {
        if (door.file.size() != 12 || door.file[9] != 'E') continue;
        // The header is 102 zero bytes.
        std::string bytes(kPalmgateHeader, '\0');
        for (std::size_t i = 0; i < userIds.size(); ++i) {
            // The last user ID is at endTime, and each one before it a second earlier.
            const long long at = endTime - static_cast<long long>(userIds.size() - 1 - i);
            bytes += PalmgateRecord(SecondsToCivil(at), userIds[i]);
        }
        // The reader takes (length - 120) / 18 records, so the file ends with one spare record.
        bytes += std::string(kPalmgateRecord, '\0');
        WriteFileAtomic(folder / TrailName(door, 'J'), bytes);
    }
}

void WriteTarnexTrail(const fs::path& folder, int globalId, const std::vector<std::string>& keys,
                      long long endTime) {
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // With three keys, the lines carry endTime - 2, endTime - 1 and endTime.
        text += keys[i] + "," +
                std::to_string(endTime - static_cast<long long>(keys.size() - 1 - i)) + "\r\n";
    }
    char name[16];
    // Only the low 16 bits name the file, so 0x1A2B gives TARN1A2B.TXA and 0x11A2B gives the same
    // name.
    std::snprintf(name, sizeof name, "TARN%04X.TXA", globalId & 0xFFFF);
    WriteFileAtomic(folder / name, text);
}

}  // namespace tessera::sim

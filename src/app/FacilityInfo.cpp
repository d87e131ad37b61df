#include "app/FacilityInfo.h"

#include "base/Texts.h"

namespace tessera {
namespace {

std::string Count(SQLite::Database& db, const char* sql) {
    return std::to_string(db.execAndGet(sql).getInt64());
}

}  // namespace

std::filesystem::path BackupCopyFile(const clsFacility& facility) {
    const std::filesystem::path folder = facility.BackupLocation.empty()
                                             ? facility.Paths().Root()
                                             : std::filesystem::path(facility.BackupLocation);
    return folder / (facility.FacilityName + ".lld");
}

std::vector<std::string> FacilityInfoLines(const clsFacility& facility,
                                           clsDBConnection& connection) {
    std::vector<std::string> lines;
    connection.Run("FacilityInfo", [&](SQLite::Database& db) {
        lines.push_back(Text(0, "Facility Name: ") + facility.FacilityName);
        lines.push_back(connection.DBName());
        lines.push_back(Text(0, "Stored File: ") +
                        facility.Paths().StoredFacility(facility.FacilityName).string());
        lines.push_back(facility.LastBackup == 0
                            ? Text(0, "Last Backup: Facility has not been backed up.")
                            : Text(0, "Last Backup: ") + ShortDate(facility.LastBackup) + " " +
                                  LongTime(facility.LastBackup));
        if (facility.LastBackup != 0)
            lines.push_back(Text(0, "Backup Copy: ") + BackupCopyFile(facility).string());
        lines.push_back(Text(0, "Quantity of Users: ") + Count(db, "SELECT COUNT(*) FROM tblUser"));
        lines.push_back(Text(0, "Quantity of Doors: ") + Count(db, "SELECT COUNT(*) FROM Door"));
        lines.push_back(
            Text(0, "Quantity of Time Zones: ") +
            Count(db, "SELECT COUNT(*) FROM TimeZones WHERE TimeZoneName <> 'Undefined'"));
        lines.push_back(Text(0, "Quantity of Holidays: ") +
                        Count(db, "SELECT COUNT(*) FROM Holiday"));
        lines.push_back(Text(0, "Quantity of AutoUnlocks: ") +
                        Count(db, "SELECT COUNT(*) FROM AutoUnlocks"));
        return kSuccess;
    });
    return lines;
}

}  // namespace tessera

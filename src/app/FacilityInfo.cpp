/*
 * Builds the text lines of the facility information box from the open connection's counts and the
 * facility's settings, and works out where the facility's backup copy lies. Both only read the
 * facility object and the connection.
 */
#include "app/FacilityInfo.h"

#include "base/Texts.h"
#include "store/FacilityRow.h"

namespace tessera {

std::filesystem::path BackupCopyFile(const clsFacility& facility) {
    // An empty backup location falls back to the root folder, the same fallback that closing uses
    // before it asks for a folder.
    const std::filesystem::path folder = facility.BackupLocation.empty()
                                             ? facility.Paths().Root()
                                             : std::filesystem::path(facility.BackupLocation);
    return folder / (facility.FacilityName + ".lld");
}

std::vector<std::string> FacilityInfoLines(const clsFacility& facility,
                                           clsDBConnection& connection) {
    std::vector<std::string> lines;
    // A closed connection yields an empty list, not lines about no facility.
    if (!connection.IsOpen()) return lines;
    const FacilityCounts counts = CountFacilityContents(connection);
    lines.push_back(Text(0, "Facility Name: ") + facility.FacilityName);
    lines.push_back(connection.DBName());
    lines.push_back(Text(0, "Stored File: ") +
                    facility.Paths().StoredFacility(facility.FacilityName).string());
    // A LastBackup of 0 counts as never backed up, so the backup copy line below is left out too.
    lines.push_back(facility.LastBackup == 0
                        ? Text(0, "Last Backup: Facility has not been backed up.")
                        : Text(0, "Last Backup: ") + ShortDate(facility.LastBackup) + " " +
                              LongTime(facility.LastBackup));
    if (facility.LastBackup != 0)
        lines.push_back(Text(0, "Backup Copy: ") + BackupCopyFile(facility).string());
    lines.push_back(Text(0, "Quantity of Users: ") + std::to_string(counts.users));
    lines.push_back(Text(0, "Quantity of Doors: ") + std::to_string(counts.doors));
    lines.push_back(Text(0, "Quantity of Time Zones: ") + std::to_string(counts.timeZones));
    lines.push_back(Text(0, "Quantity of Holidays: ") + std::to_string(counts.holidays));
    lines.push_back(Text(0, "Quantity of AutoUnlocks: ") + std::to_string(counts.autoUnlocks));
    return lines;
}

}  // namespace tessera

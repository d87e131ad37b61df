#pragma once
// The open facility's single Facility row, read into and written from clsFacility.

#include <cstdint>
#include <optional>
#include <string>

#include "base/Errors.h"
#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

// Fills the facility part of the settings object and saves it back at once (which may ask
// for the Tarnex conversion). False when the table does not hold exactly one row: the person
// has been told and the connection is closed.
bool ReadFacilitySettings(clsFacility& facility, clsDBConnection& connection, Ui& ui);

// Writes the facility part of the settings object into the row, running the Tarnex
// conversion first when Tarnex locks are still in use and the person agrees.
Status SaveFacilitySettings(clsFacility& facility, clsDBConnection& connection, Ui& ui);

// Writes only the audit mask of the row.
Status SaveAuditsToSave(clsDBConnection& connection, const std::string& mask);

// A QUIP programmer takes only unique door names it can store: shows the names that stand in
// its way and why; true when there are none.
bool QuipDoorNamesAllowed(clsDBConnection& connection, Ui& ui);

// The name and number in a facility file's row; nullopt when it does not hold exactly one.
struct FacilityIdentity {
    std::string Name;
    std::int32_t Number = 0;
};
std::optional<FacilityIdentity> ReadFacilityIdentity(SQLite::Database& db);
// Gives the row the name, exactly; true when it had another. Throws on engine errors.
bool RenameFacilityRow(SQLite::Database& db, const std::string& name);
// Gives the row the number; every door then needs programming with files of that number.
void RenumberFacilityRow(SQLite::Database& db, std::int32_t number, OleDate now);

struct FacilityCounts {
    std::int64_t users = 0, doors = 0, timeZones = 0, holidays = 0, autoUnlocks = 0;
};
// What the facility holds (defined time zones only); zeros when it cannot be read.
FacilityCounts CountFacilityContents(clsDBConnection& connection);

// Open the facility file on their own connection.
Status SetBackupDate(clsFacility& facility, OleDate BackupDate);
Status RenameFacility(const clsFacility& facility, const std::string& NewName);

}  // namespace tessera

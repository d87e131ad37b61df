#pragma once
// Creating Facility databases and the master facility file, upgrading older Facility
// tables, and the schema dump.

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <string>

#include "platform/Clock.h"
#include "platform/RootPaths.h"
#include "platform/Ui.h"

namespace tessera {

// Builds every table, index and relation with the seed rows. False when the file exists or
// anything fails; a half-built file is removed.
bool CreateFacilityDatabase(const std::filesystem::path& file, const std::string& facilityName,
                            int facilityNumber, const Clock& clock);
bool CreateMasterFacilityFile(const std::filesystem::path& file, const Clock& clock);

// Adds the Facility columns that older files lack; rows already there read Null in them.
// On failure shows the upgrade error and returns false.
bool UpgradeFacilityTable(const std::filesystem::path& file, const RootPaths& paths, Ui& ui);
// The same on an open database; throws on engine errors.
void AddMissingFacilityColumns(SQLite::Database& db);
bool FacilityTableNeedsUpgrade(SQLite::Database& db);

// "Table Name: ..." and tab "Field Name: ..., Field Type: ..., Field Size: ..." lines, each
// ended by CR LF, with the type codes an OLE DB provider reports for the Jet types.
std::string SchemaDump(SQLite::Database& db);

}  // namespace tessera

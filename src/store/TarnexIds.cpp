// Tarnex door identifiers, unique across the installation's facilities (master facility file).

#include <SQLiteCpp/Statement.h>

#include "store/RowValues.h"
#include "store/TarnexIdStore.h"

namespace tessera {
namespace {

// Finds the lowest GlobalID registered for the door in the given home database. When one door has
// several rows, the smallest wins; nullopt means the door has none.
std::optional<std::int32_t> GlobalIdOfDoor(SQLite::Database& db, std::int32_t home,
                                           std::int32_t door) {
    SQLite::Statement query(db,
                            "SELECT GlobalID FROM TarnexIDs WHERE HomeDoorID = ? AND HomeDB = ? "
                            "ORDER BY GlobalID LIMIT 1");
    query.bind(1, door);
    query.bind(2, home);
    if (!query.executeStep()) return std::nullopt;
    return IntOf(query.getColumn(0));
}

}  // namespace

// Looks up before inserting, so repeated calls for one door return the identifier it already has
// instead of adding rows.
Status TarnexIdStore::GetNewTarnexID(std::int32_t DBID, std::int32_t doorID, std::int32_t& uid) {
    return connection_.Run("GetNewTarnexID", [&](SQLite::Database& db) {
        if (const auto existing = GlobalIdOfDoor(db, DBID, doorID)) {
            uid = *existing;
            return kSuccess;
        }
        SQLite::Statement insert(db, "INSERT INTO TarnexIDs (HomeDB, HomeDoorID) VALUES (?, ?)");
        insert.bind(1, DBID);
        insert.bind(2, doorID);
        insert.exec();
        // The new identifier is the inserted row's rowid, narrowed to 32 bits.
        uid = static_cast<std::int32_t>(db.getLastInsertRowid());
        return kSuccess;
    });
}

Status TarnexIdStore::GetTarnexGUIDByDoorID(std::int32_t FacilityNumber, std::int32_t doorID,
                                            std::int32_t& TarnexGUID) {
    // Unlike GetNewTarnexID, a door without a row is reported as errTarnexIdNotFound and nothing
    // is allocated.
    return connection_.Run("GetTarnexGUIDByDoorID", [&](SQLite::Database& db) {
        const auto existing = GlobalIdOfDoor(db, FacilityNumber, doorID);
        if (!existing) return errTarnexIdNotFound;
        TarnexGUID = *existing;
        return kSuccess;
    });
}

Status TarnexIdStore::ReadTarnexIdRow(std::int32_t TarnexGUID, const char* column,
                                      std::int32_t& value) {
    return connection_.Run("ReadTarnexIdRow", [&](SQLite::Database& db) {
        // The column name is spliced into the SQL text rather than bound. Its only callers pass
        // the literals HomeDoorID and HomeDB.
        SQLite::Statement query(
            db, std::string("SELECT ") + column + " FROM TarnexIDs WHERE GlobalID = ?");
        query.bind(1, TarnexGUID);
        // A GlobalID with no row gives errTarnexIdNotFound and leaves value unchanged.
        if (!query.executeStep()) return errTarnexIdNotFound;
        value = IntOf(query.getColumn(0));
        return kSuccess;
    });
}

Status TarnexIdStore::GetTarnexDoorIDByGUID(std::int32_t TarnexGUID, std::int32_t& doorID) {
    return ReadTarnexIdRow(TarnexGUID, "HomeDoorID", doorID);
}

Status TarnexIdStore::GetDatabaseIDByGUID(std::int32_t TarnexGUID, std::int32_t& DatabaseID) {
    return ReadTarnexIdRow(TarnexGUID, "HomeDB", DatabaseID);
}

}  // namespace tessera

#pragma once
// The Tarnex door identifiers, unique across facilities: on a connection to the master
// facility file.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "store/DBConnection.h"

namespace tessera {

class TarnexIdStore {
public:
    explicit TarnexIdStore(clsDBConnection& connection) : connection_(connection) {}

    // The door's GlobalID, allocated on first request.
    [[nodiscard]] Status GetNewTarnexID(std::int32_t DBID, std::int32_t doorID, std::int32_t& uid);
    // errTarnexIdNotFound when the door or identifier has no row.
    [[nodiscard]] Status GetTarnexGUIDByDoorID(std::int32_t FacilityNumber, std::int32_t doorID,
                                               std::int32_t& TarnexGUID);
    [[nodiscard]] Status GetTarnexDoorIDByGUID(std::int32_t TarnexGUID, std::int32_t& doorID);
    [[nodiscard]] Status GetDatabaseIDByGUID(std::int32_t TarnexGUID, std::int32_t& DatabaseID);

private:
    [[nodiscard]] Status ReadTarnexIdRow(std::int32_t TarnexGUID, const char* column,
                                         std::int32_t& value);

    clsDBConnection& connection_;
};

}  // namespace tessera

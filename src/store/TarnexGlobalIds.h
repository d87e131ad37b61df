#pragma once
// The installation-wide Tarnex door identifiers (a Tarnex lock's GlobalUID). The ID list
// lives in the master facility file, which is opened on the first look-up; when it cannot be
// opened the look-ups return errMasterFacilityUnreadable.

#include <memory>

#include "base/Errors.h"

namespace tessera {

class clsDBConnection;
class clsFacility;

class TarnexGlobalIds {
public:
    TarnexGlobalIds();
    ~TarnexGlobalIds();

    // The door's identifier in the open facility, allocated on first request.
    Status GetNewGlobalUID(const clsFacility& facility, std::int32_t doorID, std::int32_t& uid);
    Status GetGUIDByDoorID(const clsFacility& facility, std::int32_t doorID,
                           std::int32_t& TarnexGUID);
    Status GetDoorIDByGUID(const clsFacility& facility, std::int32_t TarnexGUID,
                           std::int32_t& doorID);
    Status GetDatabaseByGUID(const clsFacility& facility, std::int32_t TarnexGUID,
                             std::int32_t& DatabaseID);

private:
    // The open connection to the master facility file, or nullptr when it cannot be opened.
    clsDBConnection* MasterFile(const clsFacility& facility);

    std::unique_ptr<clsDBConnection> masterFile_;
};

}  // namespace tessera

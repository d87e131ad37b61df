#pragma once
// clsDSTNX: a Tarnex key deadbolt. GlobalUID (the lock's number in the installation-wide
// Tarnex ID list) in positions 1-4, UserCapacity in positions 5-9.
// The ID list lives in the master facility file, which is opened on the first look-up; when it
// cannot be opened the look-ups return errMasterFacilityUnreadable.

#include <memory>

#include "app/Errors.h"
#include "catalog/DeviceSpec.h"

namespace tessera {

class clsDBConnection;
class clsFacility;

class clsDSTNX : public clsDeviceSpec {
public:
    clsDSTNX();
    ~clsDSTNX() override;

    std::int32_t GlobalUID() const;
    void SetGlobalUID(std::int32_t value);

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

#include "catalog/TarnexSpec.h"

#include "app/Facility.h"
#include "store/DBConnection.h"

namespace tessera {
namespace {

constexpr PropertyField kGlobalUID{1, 4};
constexpr PropertyField kCapacity{5, 5};

}  // namespace

clsDSTNX::clsDSTNX() : clsDeviceSpec({8, 0, 0, 2, 0}, "0    63   ", kCapacity) {}

clsDSTNX::~clsDSTNX() = default;

std::int32_t clsDSTNX::GlobalUID() const {
    return static_cast<std::int32_t>(ReadNumber(kGlobalUID));
}

void clsDSTNX::SetGlobalUID(std::int32_t value) { WriteNumber(kGlobalUID, value); }

clsDBConnection* clsDSTNX::MasterFile(const clsFacility& facility) {
    if (!masterFile_) {
        auto connection = std::make_unique<clsDBConnection>(facility);
        if (connection->OpenConnection(facility.Paths().MasterFacilityFile()) != kSuccess) {
            return nullptr;
        }
        masterFile_ = std::move(connection);
    }
    return masterFile_.get();
}

Status clsDSTNX::GetNewGlobalUID(const clsFacility& facility, std::int32_t doorID,
                                 std::int32_t& uid) {
    clsDBConnection* master = MasterFile(facility);
    if (!master) return errMasterFacilityUnreadable;
    return master->GetNewTarnexID(facility.FaciltyNumber, doorID, uid);
}

Status clsDSTNX::GetGUIDByDoorID(const clsFacility& facility, std::int32_t doorID,
                                 std::int32_t& TarnexGUID) {
    clsDBConnection* master = MasterFile(facility);
    if (!master) return errMasterFacilityUnreadable;
    return master->GetTarnexGUIDByDoorID(facility.FaciltyNumber, doorID, TarnexGUID);
}

Status clsDSTNX::GetDoorIDByGUID(const clsFacility& facility, std::int32_t TarnexGUID,
                                 std::int32_t& doorID) {
    clsDBConnection* master = MasterFile(facility);
    if (!master) return errMasterFacilityUnreadable;
    return master->GetTarnexDoorIDByGUID(TarnexGUID, doorID);
}

Status clsDSTNX::GetDatabaseByGUID(const clsFacility& facility, std::int32_t TarnexGUID,
                                   std::int32_t& DatabaseID) {
    clsDBConnection* master = MasterFile(facility);
    if (!master) return errMasterFacilityUnreadable;
    return master->GetDatabaseIDByGUID(TarnexGUID, DatabaseID);
}

}  // namespace tessera

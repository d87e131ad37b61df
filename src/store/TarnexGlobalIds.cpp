/*
 * Answers Tarnex identifier look-ups for a facility through one connection to the master facility
 * file, opened on the first call and kept for later ones. Each public method gets that connection
 * from MasterFile, turns a failed open into errMasterFacilityUnreadable, and hands the work to a
 * TarnexIdStore built on the connection for that call.
 */
#include "store/TarnexGlobalIds.h"

#include "base/Facility.h"
#include "store/DBConnection.h"
#include "store/TarnexIdStore.h"

namespace tessera {

TarnexGlobalIds::TarnexGlobalIds() = default;

TarnexGlobalIds::~TarnexGlobalIds() = default;

clsDBConnection* TarnexGlobalIds::MasterFile(const clsFacility& facility) {
    // A failed open leaves masterFile_ empty, so the next look-up tries again. Once open, the
    // connection is reused, whatever facility later callers pass.
    if (!masterFile_) {
        auto connection = std::make_unique<clsDBConnection>(facility);
        if (connection->OpenConnection(facility.Paths().MasterFacilityFile()) != kSuccess) {
            return nullptr;
        }
        masterFile_ = std::move(connection);
    }
    return masterFile_.get();
}

Status TarnexGlobalIds::GetNewGlobalUID(const clsFacility& facility, std::int32_t doorID,
                                        std::int32_t& uid) {
    clsDBConnection* master = MasterFile(facility);
    if (!master) return errMasterFacilityUnreadable;
    // The facility's number is the home database under which the door's identifier is found or
    // allocated.
    return TarnexIdStore(*master).GetNewTarnexID(facility.FaciltyNumber, doorID, uid);
}

Status TarnexGlobalIds::GetGUIDByDoorID(const clsFacility& facility, std::int32_t doorID,
                                        std::int32_t& TarnexGUID) {
    clsDBConnection* master = MasterFile(facility);
    if (!master) return errMasterFacilityUnreadable;
    return TarnexIdStore(*master).GetTarnexGUIDByDoorID(facility.FaciltyNumber, doorID, TarnexGUID);
}

Status TarnexGlobalIds::GetDoorIDByGUID(const clsFacility& facility, std::int32_t TarnexGUID,
                                        std::int32_t& doorID) {
    clsDBConnection* master = MasterFile(facility);
    if (!master) return errMasterFacilityUnreadable;
    return TarnexIdStore(*master).GetTarnexDoorIDByGUID(TarnexGUID, doorID);
}

Status TarnexGlobalIds::GetDatabaseByGUID(const clsFacility& facility, std::int32_t TarnexGUID,
                                          std::int32_t& DatabaseID) {
    clsDBConnection* master = MasterFile(facility);
    if (!master) return errMasterFacilityUnreadable;
    return TarnexIdStore(*master).GetDatabaseIDByGUID(TarnexGUID, DatabaseID);
}

}  // namespace tessera

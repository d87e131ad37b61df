#include "app/FacilitySession.h"

namespace tessera {

FacilitySession::FacilitySession(clsFacility& facility, Ui& ui)
    : facility_(facility), connection_(facility), files_(facility, connection_, ui) {}

FacilitySession::~FacilitySession() {
    if (!connection_.IsOpen()) return;
    try {
        facility_.WriteLogEntry("FacilitySession: Work Ended Early - Storing " +
                                facility_.FacilityName);
        // What the work committed is kept; there is nobody left to ask about it.
        files_.PendingChanges = false;
        files_.CloseFacility(true);
    } catch (...) {
        // A destructor must not throw; CloseFacility has reported what it could.
    }
}

bool FacilitySession::Close(bool skipBackup) {
    if (!connection_.IsOpen()) return true;
    return files_.CloseFacility(skipBackup);
}

}  // namespace tessera

#pragma once
// The one owner of an open facility for a program (the command line, the desktop program,
// the monitor): however the work ends (a return, a refusal, an unanswered question, any
// exception), the facility is stored encrypted again and its lock let go, or the person is
// told where its working copy was left. No plain copy is ever left silently.

#include <string>

#include "app/FacilityFiles.h"
#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

class FacilitySession {
public:
    FacilitySession(clsFacility& facility, Ui& ui);
    // Stores a facility still open, without questions and without the backup copy.
    ~FacilitySession();
    FacilitySession(const FacilitySession&) = delete;
    FacilitySession& operator=(const FacilitySession&) = delete;

    clsFacility& Facility() { return facility_; }
    clsDBConnection& Connection() { return connection_; }
    FacilityFiles& Files() { return files_; }

    // The normal end, with the backup copy unless skipped. False when the stored file could not
    // be written (the person has been told where the working copy is).
    bool Close(bool skipBackup);

private:
    clsFacility& facility_;
    clsDBConnection connection_;
    FacilityFiles files_;
};

}  // namespace tessera

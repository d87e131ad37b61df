#pragma once
// Keeps the Audits table to half of the "Max Audits" setting, oldest rows first, writing
// them to a dated text file in OldAudits when purged audits are to be saved.

#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

// Returns the status of the data store; a purge stopped for want of a file name is a success
// that has told the person why.
Status PurgeAudits(const clsFacility& facility, clsDBConnection& connection, Ui& ui);

// "Purge Now" of the program settings saves the settings first: true when the person agrees.
bool AgreeToSaveBeforePurge(Ui& ui);

}  // namespace tessera

#pragma once
// Collecting the audit trails the locks left in the export folder: unresolved and resolved
// lock files, Palmgate QM files and Tarnex files, each event stored once.

#include <string>
#include <vector>

#include "audit/AuditBatch.h"
#include "audit/AuditEntry.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

struct CollectionResult {
    bool ok = true;  // false when the export folder or the QUIP programmer was missing
    std::vector<AuditFileResult> files;
};

// The Audits command: the whole collection, after checking that the export folder exists.
CollectionResult CollectAudits(clsDBConnection& connection, Ui& ui);
// The collection steps in order; also run before every program file generation.
CollectionResult StoreAudits(clsDBConnection& connection, Ui& ui);
// Offers to delete the saved user lists when there are more than 50 per door file.
void CheckExportedUserRecords(clsDBConnection& connection, Ui& ui);
// The QM lock files (unresolved, then resolved). False when the export folder is missing or
// the QUIP programmer is in use and was not found.
bool StoreStandardLockAudits(clsDBConnection& connection, Ui& ui,
                             std::vector<AuditFileResult>& results);
// One unresolved audit file (name only, in the export folder): its slots are resolved with
// the user list saved for the door file it answers, and it is stored through the batch, which
// sets the file aside once its events are committed.
void ResolveAndStoreQMAudits(clsDBConnection& connection, Ui& ui, const std::string& fileName,
                             AuditBatch& batch);
// One resolved audit file; it stays in the folder.
AuditFileResult StoreQMAudits(clsDBConnection& connection, Ui& ui, const std::string& fileName);

}  // namespace tessera

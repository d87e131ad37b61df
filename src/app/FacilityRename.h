#pragma once
// Renaming a facility spans its stored file, a working copy, its row, the master facility
// file and the facility opened last. A journal names the old and new name before the first of
// them changes, so a program killed half-way is finished by the next one that starts.

#include <string>

#include "base/Facility.h"

namespace tessera {

// Throws when the journal cannot be written; nothing has been renamed then.
void BeginRename(const RootPaths& paths, const std::string& oldName, const std::string& newName);
// Once the facility is stored with its row renamed: moves the stored file, the registration and
// the facility opened last to the new name and ends the journal. Each step may already have
// been done. The caller holds the list of facilities and both names.
void CompleteRename(clsFacility& facility, const std::string& oldName, const std::string& newName);
// Forgets a rename that changed nothing.
void AbandonRename(const RootPaths& paths);

bool RenameInterrupted(const RootPaths& paths);
// Also renames a working copy the kill left, and the stored file's own row.
void FinishInterruptedRename(clsFacility& facility);

}  // namespace tessera

#pragma once
// The locks that keep two programs off one facility and off the export folder. When another
// program keeps one past the wait (setting LockWaitSeconds), the person is told which program
// has it, and nullptr comes back.

#include <memory>
#include <string>

#include "base/Facility.h"
#include "platform/FileLock.h"
#include "platform/Ui.h"

namespace tessera {

std::unique_ptr<FileLock> LockFacility(const clsFacility& facility, Ui& ui,
                                       const std::string& name);
// Held by work that adds, renames or re-encrypts stored facilities, or finishes such work
// that a killed program left: the master facility file guards the set of facilities.
std::unique_ptr<FileLock> LockFacilityList(const clsFacility& facility, Ui& ui);
// The same lock without waiting or telling anyone; nullptr when another program has it.
std::unique_ptr<FileLock> TryLockFacilityList(const clsFacility& facility);
std::unique_ptr<FileLock> LockExportFolder(const clsFacility& facility, Ui& ui);

}  // namespace tessera

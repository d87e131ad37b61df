/*
 * Each public function locks the file that LockFileFor derives from one guarded path: a facility's
 * database, the master facility file or the export folder. The shared Lock waits up to
 * LockWaitSeconds. When that fails it logs once, shows one message and returns nullptr, and the
 * caller keeps the returned FileLock for as long as it needs the guarded item.
 */
#include "base/ProgramLocks.h"

#include "base/Texts.h"

namespace tessera {
namespace {

std::unique_ptr<FileLock> Lock(const clsFacility& facility, Ui& ui,
                               const std::filesystem::path& guarded, const std::string& what,
                               const std::string& title) {
    // A negative LockWaitSeconds counts as 0, so a badly set value still gives one try without
    // waiting instead of failing.
    const auto wait = std::chrono::seconds(std::max(facility.LockWaitSeconds, 0));
    auto lock = std::make_unique<FileLock>(LockFileFor(guarded), wait);
    if (lock->Held()) return lock;
    // When no other holder is named, the lock failed for some other reason, so Problem() is shown
    // in place of a program name.
    const std::string why = lock->OtherHolder().empty()
                                ? what + Text(0, " cannot be locked: ") + lock->Problem()
                                : what + Text(0, " is in use by ") + lock->OtherHolder() +
                                      Text(0, ". Try again when it has finished.");
    facility.WriteLogEntry("ProgramLocks.Lock: " + why);
    ui.Message(why, title, Icon::Exclamation);
    return nullptr;
}

}  // namespace

std::unique_ptr<FileLock> LockFacility(const clsFacility& facility, Ui& ui,
                                       const std::string& name) {
    return Lock(facility, ui, facility.Paths().FacilityDatabase(name),
                Text(0, "The facility \"") + name + "\"", Text(0, "Facility In Use"));
}

std::unique_ptr<FileLock> LockFacilityList(const clsFacility& facility, Ui& ui) {
    return Lock(facility, ui, facility.Paths().MasterFacilityFile(),
                Text(0, "The list of facilities"), Text(0, "Facilities In Use"));
}

std::unique_ptr<FileLock> TryLockFacilityList(const clsFacility& facility) {
    // A zero wait makes this a single attempt, and a failure is neither logged nor shown.
    auto lock = std::make_unique<FileLock>(LockFileFor(facility.Paths().MasterFacilityFile()),
                                           std::chrono::milliseconds(0));
    return lock->Held() ? std::move(lock) : nullptr;
}

std::unique_ptr<FileLock> LockExportFolder(const clsFacility& facility, Ui& ui) {
    return Lock(facility, ui, facility.ExportPath(),
                Text(0, "The export folder ") + facility.ExportPath().string(),
                Text(0, "Export Folder In Use"));
}

}  // namespace tessera

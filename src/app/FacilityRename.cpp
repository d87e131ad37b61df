#include "app/FacilityRename.h"

#include "base/Ini.h"
#include "platform/FileEncryption.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"
#include "store/FacilityRow.h"
#include "store/MasterFacilityFile.h"
#include "store/StoreFile.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

fs::path JournalFile(const RootPaths& paths) { return paths.Root() / "FacilityRename.journal"; }

// The working copy's row takes the new name before the file does: opening the file also rolls
// back a transaction a kill left in its own journal, which must not be parted from it.
void RenameWorkingCopy(const RootPaths& paths, const std::string& oldName,
                       const std::string& newName) {
    const fs::path working = paths.FacilityDatabase(oldName);
    if (!fs::exists(working) || fs::exists(paths.FacilityDatabase(newName))) return;
    RenameFacilityRow(*OpenStoreFile(working), newName);
    fs::rename(working, paths.FacilityDatabase(newName));
}

// The stored file's own row may still hold the old name when the kill came before the facility
// was stored; it is rewritten through a plain copy that a later kill leaves for the next start.
void RenameStoredRow(const clsFacility& facility, const std::string& newName) {
    const RootPaths& paths = facility.Paths();
    const fs::path stored = paths.StoredFacility(newName);
    const fs::path plain = paths.Root() / (newName + ".rename.mdb");
    if (!fs::exists(stored)) return;
    DecryptFile(stored, plain, facility.EncryptionKey);
    const bool renamed = RenameFacilityRow(*OpenStoreFile(plain), newName);
    if (renamed) EncryptFile(plain, stored, facility.EncryptionKey);
    fs::remove(plain);
}

void MoveStoredFile(const RootPaths& paths, const std::string& oldName,
                    const std::string& newName) {
    if (fs::exists(paths.StoredFacility(oldName)) && !fs::exists(paths.StoredFacility(newName)))
        fs::rename(paths.StoredFacility(oldName), paths.StoredFacility(newName));
}

void RenameRegistration(const RootPaths& paths, const std::string& oldName,
                        const std::string& newName) {
    MasterFacilityFile master(paths.MasterFacilityFile());
    if (master.Contains(oldName) && !master.Contains(newName)) master.Rename(oldName, newName);
}

void RenameLastOpened(clsFacility& facility, const std::string& oldName,
                      const std::string& newName) {
    INI settings(facility.Paths().SettingsFile());
    if (!IEquals(settings.KeyGet("settings", "lastopened"), oldName)) return;
    settings.KeySave(newName, "settings", "lastopened");
    facility.LastOpened = newName;
}

}  // namespace

void BeginRename(const RootPaths& paths, const std::string& oldName, const std::string& newName) {
    WriteFileAtomic(JournalFile(paths), oldName + "\n" + newName + "\n");
}

void CompleteRename(clsFacility& facility, const std::string& oldName, const std::string& newName) {
    const RootPaths& paths = facility.Paths();
    MoveStoredFile(paths, oldName, newName);
    RenameRegistration(paths, oldName, newName);
    RenameLastOpened(facility, oldName, newName);
    AbandonRename(paths);
}

void AbandonRename(const RootPaths& paths) {
    std::error_code ignored;
    fs::remove(JournalFile(paths), ignored);
}

bool RenameInterrupted(const RootPaths& paths) { return fs::exists(JournalFile(paths)); }

void FinishInterruptedRename(clsFacility& facility) {
    const RootPaths& paths = facility.Paths();
    const auto lines = Split(ReadWholeFile(JournalFile(paths)), '\n');
    if (lines.size() < 2 || lines[0].empty() || lines[1].empty()) {
        facility.WriteLogEntry("Facility rename journal unreadable; removed");
        return AbandonRename(paths);
    }
    facility.WriteLogEntry("Finishing the rename of " + lines[0] + " to " + lines[1]);
    RenameWorkingCopy(paths, lines[0], lines[1]);
    MoveStoredFile(paths, lines[0], lines[1]);
    RenameStoredRow(facility, lines[1]);
    CompleteRename(facility, lines[0], lines[1]);
}

}  // namespace tessera

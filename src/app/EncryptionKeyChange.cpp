#include "app/EncryptionKeyChange.h"

#include <memory>
#include <vector>

#include "base/Ini.h"
#include "base/ProgramLocks.h"
#include "base/Settings.h"
#include "base/Texts.h"
#include "platform/FileEncryption.h"
#include "platform/Files.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

// Beside each stored file while the key changes: its contents under the new key. The settings
// file naming the new key is the point from which these replace the stored files; until then
// they are thrown away. A killed change is finished either way by the next program.
constexpr const char* kNewKeyCopy = ".rekey";

struct StoredFacility {
    std::string name;
    fs::path stored;
    fs::path newKeyCopy;
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<fs::path> FilesEndingIn(const fs::path& folder, const std::string& end) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (EndsWith(entry.path().filename().string(), end)) found.push_back(entry.path());
    return found;
}

std::vector<StoredFacility> StoredFacilities(const RootPaths& paths) {
    std::vector<StoredFacility> found;
    for (const auto& stored : FilesEndingIn(paths.Facilities(), ".lld"))
        found.push_back({stored.stem().string(), stored, stored.string() + kNewKeyCopy});
    return found;
}

void RemoveAll(const std::vector<fs::path>& files) {
    std::error_code ignored;
    for (const auto& file : files) fs::remove(file, ignored);
}

// What is left of an interrupted change besides its copies: their half-written temporary files,
// and the plain copies an earlier version of the change decrypted into the root.
void RemoveLeftovers(const RootPaths& paths) {
    RemoveAll(FilesEndingIn(paths.Facilities(), std::string(kNewKeyCopy) + ".partial"));
    RemoveAll(FilesEndingIn(paths.Root(), ".rekey.mdb"));
}

void RemoveNewKeyCopies(const std::vector<StoredFacility>& facilities) {
    std::error_code ignored;
    for (const auto& facility : facilities) fs::remove(facility.newKeyCopy, ignored);
}

// Refuses, with the reason, unless every facility is closed and stored; their locks are then
// held.
std::string LockAll(const clsFacility& facility, Ui& ui, const std::vector<StoredFacility>& stored,
                    std::vector<std::unique_ptr<FileLock>>& locks) {
    for (const auto& each : stored) {
        auto lock = LockFacility(facility, ui, each.name);
        if (!lock) return Text(0, "The facility is in use: ") + each.name;
        locks.push_back(std::move(lock));
        if (fs::exists(facility.Paths().FacilityDatabase(each.name)))
            return each.name + Text(0, " has a working copy: open and close it first.");
    }
    return {};
}

std::string WriteNewKeyCopies(const std::string& oldKey, const std::string& newKey,
                              const std::vector<StoredFacility>& stored) {
    for (const auto& each : stored) {
        try {
            ReEncryptFile(each.stored, each.newKeyCopy, oldKey, newKey);
        } catch (const std::exception& error) {
            return Text(0, "Unable to re-encrypt ") + each.stored.string() + " (" + error.what() +
                   ").";
        }
    }
    return {};
}

void SyncFolder(const fs::path& folder) {
    try {
        SyncFileSystemOf(folder);
    } catch (const std::exception&) {
        // The renames are made; a later sync of the system writes them.
    }
}

bool OpensWith(const fs::path& file, const std::string& key) {
    try {
        DigestOfStoredFile(file, key);
        return true;
    } catch (const FileEncryptionError&) {
        return false;
    }
}

}  // namespace

std::string ChangeEncryptionKey(clsFacility& facility, Ui& ui, const std::string& newKey) {
    const std::string notChanged = Text(0, " The encryption key was not changed.");
    if (newKey.empty()) return Text(0, "The encryption key cannot be empty.");
    // Checked before any facility is touched: a key the settings file would not give back as
    // it is would leave every facility encrypted with a key nothing holds.
    if (!ReadsBackExactly(newKey)) {
        return Text(0,
                    "The settings file cannot hold this key as it is (a line break, blanks at "
                    "either end, enclosing quotes or more than 254 characters).") +
               notChanged;
    }
    // Held for the whole change, so no facility is added under the old key meanwhile.
    const auto listLock = LockFacilityList(facility, ui);
    if (!listLock) return Text(0, "The list of facilities is in use.") + notChanged;
    // Another program may have changed the key since this one read the settings.
    facility.EncryptionKey = CurrentSetting(facility.Paths(), "EncryptionKey");
    const auto stored = StoredFacilities(facility.Paths());
    std::vector<std::unique_ptr<FileLock>> locks;
    std::string refused = LockAll(facility, ui, stored, locks);
    if (refused.empty()) refused = WriteNewKeyCopies(facility.EncryptionKey, newKey, stored);
    if (refused.empty()) refused = ChangeSetting(facility, ui, "EncryptionKey", newKey);
    if (!refused.empty()) {
        RemoveNewKeyCopies(stored);
        return refused + notChanged;
    }
    for (const auto& each : stored) fs::rename(each.newKeyCopy, each.stored);
    SyncFolder(facility.Paths().Facilities());
    facility.WriteLogEntry("Encryption key changed; stored facilities re-encrypted: " +
                           std::to_string(stored.size()));
    return {};
}

bool KeyChangeInterrupted(const RootPaths& paths) {
    return !FilesEndingIn(paths.Facilities(), kNewKeyCopy).empty() ||
           !FilesEndingIn(paths.Facilities(), std::string(kNewKeyCopy) + ".partial").empty() ||
           !FilesEndingIn(paths.Root(), ".rekey.mdb").empty();
}

void FinishInterruptedKeyChange(const clsFacility& facility) {
    const RootPaths& paths = facility.Paths();
    for (const auto& copy : FilesEndingIn(paths.Facilities(), kNewKeyCopy)) {
        const fs::path stored = copy.parent_path() / copy.stem();
        std::error_code error;
        if (OpensWith(copy, facility.EncryptionKey)) {
            fs::rename(copy, stored, error);
            facility.WriteLogEntry("Encryption key change finished for " + stored.string());
        } else if (OpensWith(stored, facility.EncryptionKey)) {
            fs::remove(copy, error);
            facility.WriteLogEntry("Encryption key change undone for " + stored.string());
        } else {
            // Neither opens with the key the settings name: both are kept for support.
            facility.WriteLogEntry("Encryption key change: neither " + stored.string() + " nor " +
                                   copy.string() + " opens with the key of the settings file");
        }
    }
    RemoveLeftovers(paths);
    SyncFolder(paths.Facilities());
}

}  // namespace tessera

#include "app/EncryptionKeyChange.h"

#include <memory>
#include <vector>

#include "base/Ini.h"
#include "base/ProgramLocks.h"
#include "base/Settings.h"
#include "base/Texts.h"
#include "platform/FileEncryption.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

struct StoredFacility {
    std::string name;
    fs::path stored;
    fs::path plain;  // its contents, decrypted for the change and removed after it
};

std::vector<StoredFacility> StoredFacilities(const RootPaths& paths) {
    std::vector<StoredFacility> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(paths.Facilities(), error)) {
        if (entry.path().extension() != ".lld") continue;
        const std::string name = entry.path().stem().string();
        found.push_back({name, entry.path(), paths.Root() / (name + ".rekey.mdb")});
    }
    return found;
}

void RemovePlainCopies(const std::vector<StoredFacility>& facilities) {
    std::error_code ignored;
    for (const auto& facility : facilities) fs::remove(facility.plain, ignored);
}

// Refuses, with the reason, unless every facility is closed, stored and readable with the old
// key; the decrypted copies are then in place.
std::string Prepare(const clsFacility& facility, Ui& ui, std::vector<StoredFacility>& stored,
                    std::vector<std::unique_ptr<FileLock>>& locks) {
    for (auto& each : stored) {
        auto lock = LockFacility(facility, ui, each.name);
        if (!lock) return Text(0, "The facility is in use: ") + each.name;
        locks.push_back(std::move(lock));
        if (fs::exists(facility.Paths().FacilityDatabase(each.name)))
            return each.name + Text(0, " has a working copy: open and close it first.");
        try {
            DecryptFile(each.stored, each.plain, facility.EncryptionKey);
        } catch (const std::exception& error) {
            return Text(0, "Unable to Decrypt ") + each.stored.string() + " (" + error.what() + ")";
        }
    }
    return {};
}

}  // namespace

std::string ChangeEncryptionKey(clsFacility& facility, Ui& ui, const std::string& newKey) {
    if (newKey.empty()) return Text(0, "The encryption key cannot be empty.");
    // Checked before any facility is touched: a key the settings file would not give back as
    // it is would leave every facility encrypted with a key nothing holds.
    if (!ReadsBackExactly(newKey)) {
        return Text(0,
                    "The settings file cannot hold this key as it is (a line break, blanks at "
                    "either end, enclosing quotes or more than 254 characters).") +
               Text(0, " The encryption key was not changed.");
    }
    auto stored = StoredFacilities(facility.Paths());
    std::vector<std::unique_ptr<FileLock>> locks;
    if (std::string refused = Prepare(facility, ui, stored, locks); !refused.empty()) {
        RemovePlainCopies(stored);
        return refused + Text(0, " The encryption key was not changed.");
    }
    // Each file is replaced only once its new form has been written and read back; when one
    // cannot be, those already changed go back to the old key, so one key opens them all.
    std::vector<const StoredFacility*> changed;
    std::string failed;
    for (const auto& each : stored) {
        try {
            EncryptFile(each.plain, each.stored, newKey);
            changed.push_back(&each);
        } catch (const std::exception& error) {
            failed = each.stored.string() + " (" + error.what() + ")";
            break;
        }
    }
    if (!failed.empty()) {
        for (const StoredFacility* each : changed)
            EncryptFile(each->plain, each->stored, facility.EncryptionKey);
    }
    RemovePlainCopies(stored);
    if (!failed.empty())
        return Text(0, "Unable to re-encrypt ") + failed +
               Text(0, ". The encryption key was not changed.");
    facility.WriteLogEntry("Encryption key changed; stored facilities re-encrypted: " +
                           std::to_string(stored.size()));
    return ChangeSetting(facility, ui, "EncryptionKey", newKey);
}

}  // namespace tessera

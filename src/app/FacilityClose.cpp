// Closing facilities: the working copy is encrypted into Facilities and, unless skipped,
// the stored file is copied to the backup folder.

#include <chrono>
#include <thread>

#include "app/FacilityFiles.h"
#include "audit/CollectedAudits.h"
#include "base/Settings.h"
#include "base/Texts.h"
#include "platform/FileEncryption.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"
#include "store/FacilityRow.h"

namespace tessera {
namespace {

constexpr std::size_t kMaxPathCharacters = 255;

bool RemoveWithRetries(const std::filesystem::path& file) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::error_code error;
        if (std::filesystem::remove(file, error) || !std::filesystem::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    return false;
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}  // namespace

void FacilityFiles::RememberDecrypted(const std::string& name, const ContentDigest& digest) {
    const auto stored = StampOf(StoredFile(name));
    const auto working = StampOf(WorkingFile(name));
    if (stored && working) decrypted_ = Decrypted{StoredFile(name), *stored, *working, digest};
}

// The digest of what the stored file holds, when this program decrypted it and it has not
// been replaced since.
std::optional<ContentDigest> FacilityFiles::StoredContents(const std::string& name) const {
    if (!decrypted_ || decrypted_->stored != StoredFile(name) ||
        StampOf(decrypted_->stored) != decrypted_->storedStamp)
        return std::nullopt;
    return decrypted_->digest;
}

// Encrypts the working copy into the stored file unless that already holds the same bytes
// (a session that changed nothing, or whose changes were all rolled back), so that such a
// session never replaces the stored file. An untouched working copy needs only a digest.
void FacilityFiles::StoreWorkingCopy(const std::string& name) {
    const auto working = WorkingFile(name);
    const auto storedHolds = StoredContents(name);
    const bool untouched = storedHolds && StampOf(working) == decrypted_->workingStamp &&
                           DigestOfFile(working) == *storedHolds;
    if (untouched || !EncryptFile(working, StoredFile(name), facility_.EncryptionKey, storedHolds,
                                  FileProgressFor(Text(0, "Storing ") + name)))
        facility_.WriteLogEntry("modMain.CloseDatabase: " + name + " Unchanged - Stored File Kept");
}

bool FacilityFiles::CloseAndEncrypt(const std::string& name) {
    if (PendingChanges &&
        ui_.MsgBox(
            Text(0, "Are you sure you want to save and overwrite the last ") +
                Text(
                    0,
                    "saved copy?  Selecting 'No' will close the Facility and leave the unsaved, ") +
                Text(0, "unencrypted Facility available for opening."),
            Buttons::YesNo, Icon::Critical, Text(0, "Verify Save")) == Answer::No) {
        connection_.CloseConnection();
        return true;
    }
    connection_.CloseConnection();
    const auto working = WorkingFile(name);
    try {
        StoreWorkingCopy(name);
    } catch (const std::exception& error) {
        // The working copy is then the only current data: say exactly where it is, and why.
        ui_.Message(name + Text(0, " could not be encrypted, An unencrypted copy of ") +
                        working.string() + Text(0, " has been left in the application folder") +
                        " (" + error.what() + ")",
                    Text(0, "File Encryption Failed"), Icon::Critical);
        return false;
    }
    PendingChanges = false;
    decrypted_.reset();
    // The collected audit files kept for a refused working copy are no longer needed.
    ForgetCollected(facility_, facility_.FaciltyNumber);
    if (!RemoveWithRetries(working)) {
        ui_.Message(Text(0, "Could not delete unencrypted file"), Text(0, "Operation Failed"),
                    Icon::Critical);
    }
    return true;
}

// Loops until the folder can take the file; false when the person gives up (backup skipped).
bool FacilityFiles::ChooseBackupFolder(std::filesystem::path& folder) {
    const std::string fileName = facility_.FacilityName + ".lld";
    for (;;) {
        const bool exists = std::filesystem::is_directory(folder);
        if (exists && CharCount((folder / fileName).string()) < kMaxPathCharacters) return true;
        if (!exists) {
            ui_.Message(Text(0, "Backup location invalid"), Text(0, "Invalid Path Setting"),
                        Icon::Critical);
        } else {
            ui_.Message(Text(0, "Invalid path and file name, combined they exceed 255 characters"),
                        Text(0, "Backup Failed"), Icon::Critical);
        }
        const auto chosen = ui_.ChooseFolder(Text(0, "Select New Backup Location"));
        if (!chosen || chosen->empty()) {
            facility_.WriteLogEntry("modMain.CloseDatabase: Backup Location Empty - Skip Backup");
            return false;
        }
        folder = *chosen;
    }
}

// The previous backup is replaced only by a copy that reached the disk whole and opens with
// the key; a failed copy keeps it and says why.
bool FacilityFiles::CopyToBackupFolder(const std::filesystem::path& folder) {
    const auto stored = StoredFile(facility_.FacilityName);
    if (SameFolder(folder, facility_.Paths().Facilities())) return true;
    const auto copy = folder / stored.filename();
    try {
        CopyFileAtomic(stored, copy, [this](const std::filesystem::path& written) {
            DigestOfStoredFile(written, facility_.EncryptionKey);
        });
        return true;
    } catch (const std::exception& error) {
        ui_.Message(Text(0, "Backup failed, You may want to backup the file ") + stored.string() +
                        Text(0, " manually until the problem is resolved") + " (" + error.what() +
                        ")" +
                        (std::filesystem::exists(copy)
                             ? Text(0, ". The previous backup is kept: ") + copy.string()
                             : std::string()),
                    Text(0, "Unknown Problem"), Icon::Critical);
        facility_.WriteLogEntry("modMain.CloseDatabase: Backup Failed");
        return false;
    }
}

// The stored file says when the last backup was made: a backup that failed after it was
// stored must not count.
void FacilityFiles::RestoreBackupDate(const std::string& name, OleDate previous) {
    const auto working = WorkingFile(name);
    try {
        DecryptFile(StoredFile(name), working, facility_.EncryptionKey);
        SetBackupDate(facility_, previous);
        EncryptFile(working, StoredFile(name), facility_.EncryptionKey);
    } catch (const std::exception& error) {
        facility_.WriteLogEntry(std::string("Last backup date not restored: ") + error.what());
    }
    RemoveWithRetries(working);
    facility_.LastBackup = previous;
}

bool FacilityFiles::CloseFacility(bool skipBackup) {
    struct LetGo {
        std::unique_ptr<FileLock>& lock;
        ~LetGo() { lock.reset(); }
    } letGo{facilityLock_};
    return CloseAndBackUp(skipBackup);
}

bool FacilityFiles::CloseAndBackUp(bool skipBackup) {
    const std::string name = facility_.FacilityName;
    connection_.CloseConnection();
    if (skipBackup) {
        if (CloseAndEncrypt(name)) return true;
        ui_.Message(Text(0, "encryption failed"), "", Icon::Critical);
        facility_.WriteLogEntry("modMain.CloseDatabase: Encryption Failed");
        return false;
    }
    facility_.WriteLogEntry("modMain.CloseDatabase: Perform DB Backup");
    std::string location = facility_.BackupLocation.empty() ? facility_.Paths().Root().string()
                                                            : facility_.BackupLocation;
    ReplaceAll(location, "\\\\", "\\");
    std::filesystem::path folder = location;
    const bool backup = ChooseBackupFolder(folder);
    const OleDate previousBackup = facility_.LastBackup;
    if (backup) {
        SetBackupDate(facility_, facility_.GetClock().Now());
        if (folder.string() != facility_.BackupLocation) {
            facility_.BackupLocation = folder.string();
            SaveSettings(facility_, ui_);
        }
    }
    if (!CloseAndEncrypt(name)) {
        ui_.Message(Text(0, "encryption failed"), "", Icon::Critical);
        if (backup) SetBackupDate(facility_, previousBackup);
        facility_.WriteLogEntry("modMain.CloseDatabase: Encryption Failed");
        return false;
    }
    if (backup && !CopyToBackupFolder(folder)) {
        RestoreBackupDate(name, previousBackup);
        return false;
    }
    return true;
}

}  // namespace tessera

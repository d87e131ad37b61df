#pragma once
// The whole-file life of facilities: the stored, encrypted file in Facilities, the working
// copy while open, backups, the master facility file, and create, open, close, compact,
// restore, rename and delete.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Facility.h"
#include "platform/FileEncryption.h"
#include "platform/FileLock.h"
#include "platform/Files.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"
#include "store/MasterFacilityFile.h"

namespace tessera {

// More than 2000000 reclaimable bytes make compaction worth asking for.
bool CompactionRecommended(std::int64_t reclaimableBytes);

class FacilityFiles {
public:
    FacilityFiles(clsFacility& facility, clsDBConnection& connection, Ui& ui);

    // Set when facility data changed since it was opened; asks before backups and overwrites.
    // Closing for another facility sets it from DataChanged().
    bool PendingChanges = false;
    // Answers a face gives ahead to the questions an open asks, each about a matter of its own.
    // Unset ones are asked (the desktop program); the command line sets them all, so that its
    // answer to a command's own questions never purges, compacts or discards anything.
    struct OpenAnswers {
        std::optional<bool> recover;      // open a working copy left by a run that did not end
        std::optional<bool> purgeAudits;  // purge the audits beyond Max Audits
        std::optional<bool> compact;      // compact a fragmented file
    };
    OpenAnswers AnswersAhead;
    // Reports the decryption and encryption of large stored files through the Ui's progress
    // (the command line's progress line); off unless asked for.
    bool ShowFileProgress = false;

    // Opens the facility (from its stored file with decrypt) and returns a MasterCheck code.
    // kMasterCancelled also stands for a failure that has been reported already. While the
    // facility is open this program holds its lock; another program on it is refused.
    int OpenFacility(const std::string& name, bool decrypt);
    // OpenFacility, then CompleteOpen; messages for failures.
    bool Open(const std::string& name);
    void ShowOpenResult(int code);
    // The open facility's row into the settings object (which saves it back), its keypad
    // settings, then the purge and compaction offers, which need the facility's own settings.
    bool CompleteOpen();
    // The facilities to choose from, with the messages for none and for an unreadable file.
    std::vector<MasterFacilityFile::Entry> FacilitiesToChoose();

    // Closes the open facility: encrypts it into Facilities and, unless skipped, copies it to
    // the backup folder, then lets go of its lock. False when the stored file could not be
    // written (the person has then been told where the working copy is) or the backup copy
    // failed (the previous backup is kept).
    bool CloseFacility(bool skipBackup);

    // Asks for a name until it is valid or the person cancels.
    std::optional<std::string> AskNewFacilityName();
    // Names lose the blanks around them, whichever face typed them.
    bool CreateFacility(const std::string& typedName);
    bool Compact();
    // nullopt asks for the file.
    bool RestoreBackup(const std::optional<std::filesystem::path>& file);
    bool RenameFacility(const std::string& typedName);
    // The name in any letter case; an unregistered one is refused.
    bool DeleteFacility(const std::string& typedName);

    // Bytes that compaction would give back.
    std::int64_t ReclaimableBytes();
    // Whether rows of the open facility changed since its open completed.
    bool DataChanged();
    // The registration of the name in any letter case (its own spelling); nullopt when none.
    std::optional<MasterFacilityFile::Entry> Registered(const std::string& name) const;

private:
    enum class Opened { Yes, Cancelled, Failed };
    // What an open decrypted: a facility closed with the same bytes needs no new stored file.
    struct Decrypted {
        std::filesystem::path stored;
        FileStamp storedStamp;
        FileStamp workingStamp;
        ContentDigest digest;
    };

    bool CloseOpenFacilityAsking();
    bool Ask(const std::optional<bool>& ahead, const std::string& text, Buttons buttons,
             const std::string& title);
    std::int64_t ChangesOnConnection();
    int OpenLocked(const std::string& name, bool decrypt, bool& decryptedNow);
    void LetGoUnlessOpen(const std::string& name, bool decryptedNow);
    bool CloseAndBackUp(bool skipBackup);
    Opened DecryptAndOpen(const std::string& name, bool& decryptedNow);
    int CheckOpenedFacility();
    bool UpgradeIfNeeded();
    void OfferPurgeAndCompaction();
    bool CloseAndEncrypt(const std::string& name);
    void RememberDecrypted(const std::string& name, const ContentDigest& digest);
    std::optional<ContentDigest> StoredContents(const std::string& name) const;
    void StoreWorkingCopy(const std::string& name);
    FileProgress FileProgressFor(const std::string& what);
    bool ChooseBackupFolder(std::filesystem::path& folder);
    bool CopyToBackupFolder(const std::filesystem::path& folder);
    void RestoreBackupDate(const std::string& name, OleDate previous);
    bool CheckNameForFile(const std::string& name, const std::string& invalidText,
                          const std::string& invalidTitle);
    void RemoveProgramFiles(std::int32_t facilityNumber);
    void RememberLastOpened(const std::string& name);
    std::filesystem::path StoredFile(const std::string& name) const;
    std::filesystem::path WorkingFile(const std::string& name) const;
    // From the master facility file; nullopt when it cannot be read or lacks the name.
    std::optional<std::int32_t> NumberOf(const std::string& name) const;

    clsFacility& facility_;
    clsDBConnection& connection_;
    Ui& ui_;
    std::unique_ptr<FileLock> facilityLock_;  // of the open facility
    std::optional<Decrypted> decrypted_;
    // The engine counts changed rows per open handle: this offsets the count at the open, plus
    // what handles closed since (a compaction reopens) counted.
    std::int64_t changesOffset_ = 0;
};

}  // namespace tessera

// Opening facilities: recovery of working copies, decryption, the master facility check,
// repair and upgrade, and the questions that follow an open.

#include "app/FacilityFiles.h"
#include "audit/AuditPurge.h"
#include "audit/CollectedAudits.h"
#include "base/Ini.h"
#include "base/ProgramLocks.h"
#include "base/Settings.h"
#include "base/Texts.h"
#include "model/Device.h"
#include "platform/FileEncryption.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"
#include "store/AuditStore.h"
#include "store/DoorStore.h"
#include "store/FacilityRow.h"
#include "store/Schema.h"
#include "store/StoreFile.h"

namespace tessera {
namespace {

// CompactionRecommended compares strictly: exactly 2000000 reclaimable bytes is not enough,
// 2000001 is.
constexpr std::int64_t kCompactionThreshold = 2000000;
// Shown inside the compaction question, where it names the program that will ask again at the next
// start.
constexpr const char* kProgramTitle = "Corvane Tessera";

// Codes without a case of their own fall to the default text, kMasterError from
// CheckOpenedFacility among them; kMasterOk and kMasterCancelled never arrive here because
// ShowOpenResult filters them first.
std::string MasterMessage(int code) {
    switch (code) {
        case kMasterNameUsed:
            return Text(66633, "Facility Name is already used");
        case kMasterNumberUsed:
            return Text(66635, "Facility Number is already used");
        case kMasterMismatch:
            return Text(66634, "Facility Name and Number don't match");
        case kMasterFacilityCorrupt:
            return Text(66628, "Facility file is corrupt");
        case kMasterNotRegistered:
            return Text(66630, "Facility not registered with this application");
        case kMasterFileMissing:
            return Text(66631, "The Master Facility File 'MastFac.mdf' is missing. ") +
                   Text(66632, "It should be in the application folder. ");
        default:
            return Text(66636, "Unknown mismatch with MastFac table");
    }
}

}  // namespace

bool CompactionRecommended(std::int64_t reclaimableBytes) {
    return reclaimableBytes > kCompactionThreshold;
}

FacilityFiles::FacilityFiles(clsFacility& facility, clsDBConnection& connection, Ui& ui)
    : facility_(facility), connection_(connection), ui_(ui) {}

// An empty FileProgress when progress is off; otherwise the lambda keeps a copy of the label and a
// pointer to this object, so it must not be called after the object is gone.
FileProgress FacilityFiles::FileProgressFor(const std::string& what) {
    if (!ShowFileProgress) return {};
    return [this, what](double fraction) { ui_.Progress(what, fraction); };
}

std::filesystem::path FacilityFiles::StoredFile(const std::string& name) const {
    return facility_.Paths().StoredFacility(name);
}

std::filesystem::path FacilityFiles::WorkingFile(const std::string& name) const {
    return facility_.Paths().FacilityDatabase(name);
}

// The first case-insensitive match wins; any exception while reading the master facility file also
// yields nullopt, so an unreadable file and an unregistered name look the same to callers.
std::optional<MasterFacilityFile::Entry> FacilityFiles::Registered(const std::string& name) const {
    try {
        for (const auto& entry :
             MasterFacilityFile(facility_.Paths().MasterFacilityFile()).Facilities()) {
            if (IEquals(entry.name, name)) return entry;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<std::int32_t> FacilityFiles::NumberOf(const std::string& name) const {
    if (const auto entry = Registered(name)) return entry->number;
    return std::nullopt;
}

// The answer given ahead, else the person's.
bool FacilityFiles::Ask(const std::optional<bool>& ahead, const std::string& text, Buttons buttons,
                        const std::string& title) {
    // An answer given ahead returns at once without showing anything; otherwise only Yes counts as
    // true, so No and a closed box both give false.
    if (ahead) return *ahead;
    return ui_.MsgBox(text, buttons, Icon::Question, title) == Answer::Yes;
}

std::int64_t FacilityFiles::ChangesOnConnection() { return connection_.TotalChanges(); }

// changesOffset_ is set to minus the count at CompleteOpen: if the open wrote 5 rows the offset is
// -5, and after 3 more changes the total of 8 gives 3, so true. A closed connection always reports
// false.
bool FacilityFiles::DataChanged() {
    return connection_.IsOpen() && changesOffset_ + ChangesOnConnection() != 0;
}

// kMasterCancelled also covers failures whose message was already shown, so it is skipped to avoid
// a second message.
void FacilityFiles::ShowOpenResult(int code) {
    if (code == kMasterOk || code == kMasterCancelled) return;
    ui_.Message(MasterMessage(code), Text(0, "Operation Canceled"), Icon::Exclamation);
}

// Both an unreadable file and an empty list return empty after their own message, so the caller
// only needs to check for empty.
std::vector<MasterFacilityFile::Entry> FacilityFiles::FacilitiesToChoose() {
    std::vector<MasterFacilityFile::Entry> entries;
    try {
        entries = MasterFacilityFile(facility_.Paths().MasterFacilityFile()).Facilities();
    } catch (const std::exception&) {
        ui_.Message(Text(0, "Unable to open Master facility table"),
                    Text(0, "Error Opening Master Facility Table"), Icon::Critical);
        return {};
    }
    if (entries.empty()) {
        ui_.Message(Text(0, "No facilities to open"),
                    Text(0, "No Facilites Found In Master Facility Table"));
    }
    return entries;
}

// A session without recorded changes is closed without a question and without a backup; only
// Cancel stops the open that called this.
bool FacilityFiles::CloseOpenFacilityAsking() {
    if (!connection_.IsOpen()) return true;
    bool skipBackup = true;
    // PendingChanges is only ever set here, never cleared, so changes flagged earlier still lead
    // to the question.
    if (DataChanged()) PendingChanges = true;
    if (PendingChanges) {
        const Answer answer =
            ui_.MsgBox(Text(0, "Backup Facility before closing?"), Buttons::YesNoCancel,
                       Icon::Critical, Text(0, "Backup Facility"));
        if (answer == Answer::Cancel) return false;
        skipBackup = answer == Answer::No;
    }
    CloseFacility(skipBackup);
    return true;
}

// With a working copy present there are three cases: a stored file and an answer ahead, a stored
// file and a question, or no stored file, which opens the working copy directly. decryptedNow
// stays false whenever the working copy is opened as found, so a failed open never deletes it.
FacilityFiles::Opened FacilityFiles::DecryptAndOpen(const std::string& name, bool& decryptedNow) {
    const auto working = WorkingFile(name);
    const auto stored = StoredFile(name);
    decryptedNow = false;
    if (std::filesystem::exists(working)) {
        if (std::filesystem::exists(stored) && AnswersAhead.recover) {
            if (*AnswersAhead.recover) {
                // Kept, as it may hold the newest data; the person still learns of it.
                ui_.Message(
                    name +
                        Text(
                            0,
                            " was not closed properly the last time it was opened: its temporary facility file, which may hold newer data, was opened."),
                    "", Icon::Exclamation);
                return connection_.OpenConnection(working) == kSuccess ? Opened::Yes
                                                                       : Opened::Failed;
            }
            // The facility number is needed to give its collected audits back; an unregistered
            // name skips that step and only the working copy is removed.
            if (const auto number = NumberOf(name)) ReturnCollected(facility_, *number);
            RemoveStoreFile(working);
        } else if (std::filesystem::exists(stored)) {
            const Answer answer = ui_.MsgBox(
                name + Text(0, " was not closed properly after the last time it ") +
                    Text(
                        0,
                        "was opened.  A temporary facility file was found, which may contain more current") +
                    Text(
                        0,
                        " information than the last properly closed facility.  Do you want to recover the ") +
                    Text(
                        0,
                        "temporary facility file?  Clicking No will open the last properly closed facility."),
                Buttons::YesNoCancel, Icon::Critical, "");
            if (answer == Answer::Cancel) return Opened::Cancelled;
            if (answer == Answer::Yes)
                return connection_.OpenConnection(working) == kSuccess ? Opened::Yes
                                                                       : Opened::Failed;
            // The refused copy takes the collected events along: their files are read again.
            if (const auto number = NumberOf(name)) ReturnCollected(facility_, *number);
            RemoveStoreFile(working);
        } else {
            ui_.Message(
                name + Text(0, " is missing but an temporary copy of this facility was found.") +
                    Text(
                        0,
                        " This could be because it was not closed correctly the last time it was used.  ") +
                    Text(0, "The temporary copy will be opened now."),
                "", Icon::Critical);
            return connection_.OpenConnection(working) == kSuccess ? Opened::Yes : Opened::Failed;
        }
    }
    // Reached with no working copy, or after a refused one was removed.
    if (!std::filesystem::exists(stored)) {
        ui_.Message(name + Text(0, " database file is missing - Unable to open facility"),
                    Text(0, "Unable To Open File"));
        return Opened::Failed;
    }
    try {
        RemoveStoreFile(working);  // a journal without its file (a crash while it was removed)
        // The stamps and digest recorded here let StoreWorkingCopy skip re-encrypting at close
        // when nothing changed.
        RememberDecrypted(name, DecryptFile(stored, working, facility_.EncryptionKey,
                                            FileProgressFor(Text(0, "Opening ") + name)));
    } catch (const FileEncryptionError& error) {
        ui_.Message(Text(0, "Unable to Decrypt ") + stored.string() + " (" + error.what() + ")",
                    Text(0, "Unable to Open File"), Icon::Critical);
        return Opened::Failed;
    }
    // Set only after decryption succeeded, so if the connection then fails, LetGoUnlessOpen
    // deletes this fresh copy and nothing else.
    decryptedNow = true;
    if (connection_.OpenConnection(working) != kSuccess) {
        ui_.Message(Text(0, "Unable to open file because decryption failed"),
                    Text(0, "Unable to Open File"), Icon::Critical);
        return Opened::Failed;
    }
    return Opened::Yes;
}

// The order matters: close the current facility (which may ask), take the new lock, reread the
// key, then open. The lock is let go on both the normal and the exception path unless the
// connection ended up open.
int FacilityFiles::OpenFacility(const std::string& name, bool decrypt) {
    if (!CloseOpenFacilityAsking()) return kMasterCancelled;
    facilityLock_ = LockFacility(facility_, ui_, name);
    if (!facilityLock_) return kMasterCancelled;
    // Another program may have changed the key since this one read the settings.
    facility_.EncryptionKey = CurrentSetting(facility_.Paths(), "EncryptionKey");
    bool decryptedNow = false;
    // Drops the record of an earlier facility so its stamps are never compared with this one's
    // files.
    decrypted_.reset();
    int code = kMasterCancelled;
    try {
        code = OpenLocked(name, decrypt, decryptedNow);
    } catch (...) {
        LetGoUnlessOpen(name, decryptedNow);
        throw;
    }
    LetGoUnlessOpen(name, decryptedNow);
    return code;
}

// A facility that did not open needs no lock, and a copy decrypted for it holds nothing that
// its stored file lacks.
void FacilityFiles::LetGoUnlessOpen(const std::string& name, bool decryptedNow) {
    // An open connection keeps the lock, which CloseFacility releases later.
    if (connection_.IsOpen()) return;
    if (decryptedNow) {
        std::error_code ignored;
        std::filesystem::remove(WorkingFile(name), ignored);
    }
    facilityLock_.reset();
}

// decrypt false opens the working copy as it stands, as CreateFacility does right after creating
// it. Each failure reports its own message and returns kMasterCancelled, so ShowOpenResult stays
// silent.
int FacilityFiles::OpenLocked(const std::string& name, bool decrypt, bool& decryptedNow) {
    if (decrypt) {
        const Opened opened = DecryptAndOpen(name, decryptedNow);
        if (opened == Opened::Cancelled) return kMasterCancelled;
        if (opened == Opened::Failed) {
            ui_.Message(Text(0, "Unable to Open Facility"), Text(0, "Error Opening Facility"),
                        Icon::Critical);
            return kMasterCancelled;
        }
    } else if (connection_.OpenConnection(WorkingFile(name)) != kSuccess) {
        ui_.Message(Text(0, "Unable to Open Facility"), Text(0, "Error Opening Facility"),
                    Icon::Critical);
        return kMasterCancelled;
    }
    // CheckOpenedFacility closes the connection itself on a refusal, and a failed upgrade leaves
    // it closed; an exception closes it here, so every code but kMasterOk leaves nothing open.
    try {
        const int code = CheckOpenedFacility();
        if (code != kMasterOk) return code;
        if (!UpgradeIfNeeded()) return kMasterCancelled;
        RememberLastOpened(name);
    } catch (const std::exception&) {
        connection_.CloseConnection();
        ui_.Message(Text(0, "Unable to Open Facility"), Text(0, "Error Opening Facility"),
                    Icon::Critical);
        return kMasterCancelled;
    }
    return kMasterOk;
}

// The facility row, the capacity repair and the master facility check. A refused facility
// is closed.
int FacilityFiles::CheckOpenedFacility() {
    // The door capacity repair runs before the master check, so its writes happen even for a
    // facility that is then refused. A missing row skips both and never dereferences row.
    int code = kMasterOk;
    const std::optional<FacilityIdentity> row = ReadFacilityIdentity(connection_.Database());
    if (!row) code = kMasterFacilityCorrupt;
    if (code == kMasterOk) {
        DoorStore(connection_).RepairDoorCapacities();
        if (!std::filesystem::exists(facility_.Paths().MasterFacilityFile())) {
            code = kMasterFileMissing;
        } else {
            try {
                code = MasterFacilityFile(facility_.Paths().MasterFacilityFile())
                           .Check(row->Name, row->Number);
            } catch (const std::exception&) {
                code = kMasterError;
            }
        }
    }
    // Closing here lets LetGoUnlessOpen see the facility as not open and release its lock.
    if (code != kMasterOk) connection_.CloseConnection();
    return code;
}

// Older files gain their missing columns; a copy in Tempbackup stands by until that worked.
bool FacilityFiles::UpgradeIfNeeded() {
    // The connection is closed before the copy so the file is complete on disk. On success the
    // copy is removed and the file reopened; on failure the copy stays in TempBackup and the
    // connection stays closed, which OpenLocked turns into kMasterCancelled.
    if (!FacilityTableNeedsUpgrade(connection_.Database())) return true;
    const std::filesystem::path working = connection_.DBName();
    const std::filesystem::path copy = facility_.Paths().TempBackup() / working.filename();
    connection_.CloseConnection();
    EnsureFolder(facility_.Paths().TempBackup());
    std::filesystem::copy_file(working, copy, std::filesystem::copy_options::overwrite_existing);
    const bool upgraded = UpgradeFacilityTable(working, facility_.Paths(), ui_);
    if (upgraded) std::filesystem::remove(copy);
    return upgraded && connection_.OpenConnection(working) == kSuccess;
}

// Stored in memory first, so the setting holds for this run even if the settings file cannot be
// written.
void FacilityFiles::RememberLastOpened(const std::string& name) {
    facility_.LastOpened = name;
    try {
        INI(facility_.Paths().SettingsFile()).KeySave(name, "settings", "lastopened");
    } catch (const std::exception&) {
        // Only the automatic open at the next start is lost.
    }
}

std::int64_t FacilityFiles::ReclaimableBytes() { return connection_.ReclaimableBytes(); }

// A question answered No ahead is still told, so the person knows what waits.
void FacilityFiles::OfferPurgeAndCompaction() {
    // Purging is offered only when stored audits exceed AuditQtyMax, so with a maximum of 1000,
    // 1001 audits ask and 1000 do not. A No typed by the person ends it; a No given ahead still
    // shows the information message.
    const std::int64_t audits = AuditStore(connection_).CountAudits();
    const std::string tooManyAudits =
        Text(0, "The quantity of stored audits is greater than the 'Max Audits' system setting.");
    const std::string tooManyTitle = Text(0, "Audit Quantity Exceeds 'Max Audits' Setting");
    if (audits > facility_.AuditQtyMax) {
        if (Ask(AnswersAhead.purgeAudits,
                tooManyAudits + Text(0, "  Would you like to purge excess audits now?"),
                Buttons::YesNo, tooManyTitle))
            PurgeAudits(facility_, connection_, ui_);
        else if (AnswersAhead.purgeAudits)
            ui_.Message(tooManyAudits, tooManyTitle, Icon::Information);
    }
    // Checked after any purge, so a purge that freed enough space can lead straight to the
    // compaction question.
    if (!CompactionRecommended(ReclaimableBytes())) return;
    const std::string recommended =
        Text(0, "It is recommended that you compact your database at this time. ");
    const std::string fragmentedTitle = Text(0, "Database Fragmented");
    if (!Ask(
            AnswersAhead.compact,
            recommended + Text(0, "(Compacting improves performance by eliminating empty space ") +
                Text(0, "caused by deleting data)") +
                Text(
                    0,
                    "Do not compact at this time if you have not backed up this facility recently. ") +
                Text(0, "(This prompt will appear again the next time you start ") + kProgramTitle +
                ")" +
                Text(0, "Select 'Yes' compact database now, Select 'No' to wait until next time"),
            Buttons::YesNo, fragmentedTitle)) {
        // As with the purge, only a No given ahead gets the message; a person who just clicked No
        // is not told again.
        if (AnswersAhead.compact) ui_.Message(recommended, fragmentedTitle, Icon::Information);
        return;
    }
    // Compact reports false on failure, and this offers only a general hint.
    if (!Compact())
        ui_.Message(Text(0, "Try closing and re-opening program"), Text(0, "Error"),
                    Icon::Critical);
}

bool FacilityFiles::Open(const std::string& name) {
    const int code = OpenFacility(name, true);
    if (code != kMasterOk) {
        ShowOpenResult(code);
        return false;
    }
    return CompleteOpen();
}

// The offset is taken after the settings and keypad reads so their writes are not counted as the
// person's changes; a purge or compaction that follows does count, since it writes after the
// offset is set.
bool FacilityFiles::CompleteOpen() {
    if (!ReadFacilitySettings(facility_, connection_, ui_)) return false;
    RefreshKeypadsInUse(connection_, facility_);
    // What the open itself wrote is no change of the person's.
    changesOffset_ = -ChangesOnConnection();
    // Its questions may end the program; the facility is open by then and its owner stores it.
    OfferPurgeAndCompaction();
    return true;
}

}  // namespace tessera

// Restoring a facility from a stored file kept elsewhere, and compacting the open one.

#include "app/FacilityFiles.h"
#include "base/ProgramLocks.h"
#include "base/Settings.h"
#include "base/Texts.h"
#include "platform/FileEncryption.h"
#include "platform/TextUtil.h"
#include "store/FacilityRow.h"
#include "store/MasterFacilityFile.h"
#include "store/StoreFile.h"

namespace tessera {
namespace {

constexpr std::size_t kMaxStoredPathCharacters = 256;

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::equivalent(file.parent_path(), folder, error);
}

// The number of the restored facility, its row renamed to the file's name; nullopt when the
// file is not a facility.
std::optional<std::int32_t> AdoptRestoredRow(const std::filesystem::path& working,
                                             const std::string& name) {
    auto db = OpenStoreFile(working);
    const std::optional<FacilityIdentity> row = ReadFacilityIdentity(*db);
    if (!row) return std::nullopt;
    // Exactly: the stored file is named after the row, and file names tell letter cases apart.
    RenameFacilityRow(*db, name);
    return row->Number;
}

bool NumberTaken(const MasterFacilityFile& master, std::int32_t number) {
    for (const auto& entry : master.Facilities())
        if (entry.number == number) return true;
    return false;
}

// A copy restored beside its original gets a number of its own: with the original's, both
// would write the same door file names and each would resolve the other's lock trails. Its
// doors then need programming with files of the new number.
void Renumber(const std::filesystem::path& working, std::int32_t number, OleDate now) {
    RenumberFacilityRow(*OpenStoreFile(working), number, now);
}

}  // namespace

bool FacilityFiles::RestoreBackup(const std::optional<std::filesystem::path>& chosen) {
    if (ui_.MsgBox(
            Text(
                0,
                "Restoring a backup of a Facility will make it impossible to reliably resolve the audits from existing doors.  Do you want to continue restoring a Facility?"),
            Buttons::YesNo, Icon::Exclamation, Text(0, "Verify")) != Answer::Yes) {
        return false;
    }
    const auto file =
        chosen
            ? chosen
            : ui_.ChooseFile(Text(0, "Select Facility To Restore"),
                             Text(0, "Corvane Tessera Facility Files") + " (*.lld)|*.lld", false);
    if (!file) return false;
    if (IsInside(*file, facility_.Paths().Facilities())) {
        ui_.Message(Text(0, "Cannot restore files in facilities folder"),
                    Text(0, "Move File To Restore"));
        return false;
    }
    if (!CloseOpenFacilityAsking()) return false;

    // A registered name keeps its own spelling: the file system tells letter cases apart.
    const auto registered = Registered(file->stem().string());
    const std::string name = registered ? registered->name : file->stem().string();
    // Held like a new facility's: a key change must not run while this one is stored.
    const auto listLock = LockFacilityList(facility_, ui_);
    const auto lock = listLock ? LockFacility(facility_, ui_, name) : nullptr;
    if (!lock) return false;
    facility_.EncryptionKey = CurrentSetting(facility_.Paths(), "EncryptionKey");
    const auto working = WorkingFile(name);
    if (std::filesystem::exists(working)) {
        // A working copy left by a crash may hold the only current data: never overwrite it.
        ui_.Message(
            name + Text(0, " has an unsaved working copy. Open that facility first, then restore."),
            Text(0, "Unable to Restore Selected File"), Icon::Critical);
        return false;
    }
    std::optional<std::int32_t> number;
    try {
        RemoveStoreFile(working);  // a journal left without its file
        DecryptFile(*file, working, facility_.EncryptionKey);
        number = AdoptRestoredRow(working, name);
    } catch (const std::exception&) {
        RemoveStoreFile(working);
        ui_.Message(
            Text(0, "Cannot open file being restored.  Verify that it is a Good Facility File"),
            Text(0, "Unable to Open Selected File"), Icon::Critical);
        return false;
    }
    if (!number) {
        std::filesystem::remove(working);
        ui_.Message(Text(0, "Error found In Main table of facilty being restored"),
                    Text(0, "Unable to Restore Selected File"), Icon::Critical);
        return false;
    }
    const auto stored = StoredFile(name);
    if (CharCount(stored.string()) >= kMaxStoredPathCharacters) {
        std::filesystem::remove(working);
        ui_.Message(Text(0, "File name specified is too long (255 characters Max.)"),
                    Text(0, "File Name Invalid"));
        return false;
    }
    if (std::filesystem::exists(stored) &&
        ui_.MsgBox(Text(0, "Overwrite the existing Facility ") + stored.string() + "?",
                   Buttons::OKCancel, Icon::Question,
                   Text(0, "Existing Facility File Found")) != Answer::OK) {
        std::filesystem::remove(working);
        return false;
    }
    MasterFacilityFile master(facility_.Paths().MasterFacilityFile());
    if (registered && registered->number != *number) {
        // A file of another number under a registered name takes the name's number, or it
        // would never open, and the Tarnex IDs cleared below would be another facility's.
        number = registered->number;
        Renumber(working, *number, facility_.GetClock().Now());
    } else if (!registered && NumberTaken(master, *number)) {
        number = master.Register(name);
        Renumber(working, *number, facility_.GetClock().Now());
    } else if (!registered) {
        master.Add(name, *number);
    }
    master.ClearTarnexIds(*number);
    ui_.Message(
        Text(
            0,
            "New point IDs have been assigned to all Tarnex doors in this facility.  Their point IDs must be reassigned the next time they are programmed"),
        Text(0, "Critical Information"), Icon::Critical);
    // The stored file is replaced only once the new one is written and checked.
    if (!CloseAndEncrypt(name)) return false;
    return Open(name);
}

bool FacilityFiles::Compact() {
    const std::filesystem::path file = connection_.DBName();
    const std::filesystem::path work = facility_.Paths().CompactWorkFile();
    changesOffset_ += ChangesOnConnection();
    connection_.CloseConnection();
    bool compacted = false;
    try {
        std::filesystem::remove(work);
        CompactStoreFile(file, work);
        std::filesystem::permissions(
            work, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // One rename replaces the file, so there is never a moment without it.
        std::filesystem::rename(work, file);
        compacted = true;
    } catch (const std::exception&) {
        std::error_code ignored;
        std::filesystem::remove(work, ignored);
    }
    const bool reopened = connection_.OpenConnection(file) == kSuccess;
    changesOffset_ -= ChangesOnConnection();
    return reopened && compacted;
}

}  // namespace tessera

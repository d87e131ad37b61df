/*
 * Stores audit entries and falls back to a text file when storing fails. TryStore runs the
 * duplicate-skipping store inside connection_.Run. When that fails, StoreAuditArray appends the
 * entries to the audit array file, and FeedBackAuditArray later reads them back and stores them.
 * Tarnex collection lists the *.TXA files in the export folder and resolves each file to a door
 * through its global ID. It names owners from the Tarnex credential history, then stores the
 * entries and sets the files aside in the Collected folder. BuildPalmgateHistoryTable fills
 * palmgateHistory_, which FindPalmgateOwnerName reads; until it has run, every name falls back to
 * the PIN.
 */
#include "audit/AuditProcessor.h"

#include <algorithm>

#include "audit/AuditArrayFile.h"
#include "audit/AuditDate.h"
#include "audit/AuditFileNames.h"
#include "audit/CollectedAudits.h"
#include "audit/TarnexAuditFile.h"
#include "base/Texts.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"
#include "store/CredentialStore.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

const std::string kLog = "clsAuditProcessor.";
const std::string kTarnexNamePrefix = "\xE2\x80\x93~/";  // an en dash, then "~/"

}  // namespace

clsAuditProcessor::clsAuditProcessor(clsDBConnection& SharedConnection, Ui& ui)
    : connection_(SharedConnection), facility_(SharedConnection.Facility()), ui_(ui) {}

// The status returned is that of connection_.Run. counts is written only once StoreNewAudits has
// returned inside the lambda.
Status clsAuditProcessor::TryStore(const AuditEntries& entries, StoreCounts& counts) {
    return connection_.Run(
        "StoreAuditArray",
        [&](SQLite::Database&) {
            // With DoorDateAndName, an entry whose door, date and name match a stored audit, or an
            // earlier entry of this array, is counted as a duplicate and not inserted.
            counts = AuditStore(connection_)
                         .StoreNewAudits(entries, DuplicateRule::DoorDateAndName,
                                         kLog + "StoreAuditArray: Bad Audit Record Skipped");
            facility_.WriteLogEntry(kLog + "StoreAuditArray: " + std::to_string(counts.duplicates) +
                                    " duplicates detected");
            facility_.WriteLogEntry(kLog + "StoreAuditArray: " + std::to_string(counts.stored) +
                                    " audits stored");
            return kSuccess;
        },
        true);
}

Status clsAuditProcessor::StoreAuditArray(const AuditEntries& entries, StoreCounts& counts) {
    if (TryStore(entries, counts) == kSuccess) return kSuccess;
    // Success when stored. errAuditsNotStored when the entries were kept in the file for a later
    // FeedBackAuditArray. errAuditsLost when both the store and the file write failed.
    return WriteResolvedAuditFile(entries) == kSuccess ? errAuditsNotStored : errAuditsLost;
}

Status clsAuditProcessor::WriteResolvedAuditFile(const AuditEntries& entries,
                                                 const fs::path& FilePathAndName) {
    // An empty path selects the facility's audit array file, the same file FeedBackAuditArray
    // reads.
    const fs::path file = FilePathAndName.empty() ? AuditArrayFile(facility_) : FilePathAndName;
    std::string lines;
    // The text is built before the try, so only creating the folder or appending can raise the
    // logged error.
    for (const auto& entry : entries) lines += AuditArrayLine(entry);
    try {
        EnsureFolder(file.parent_path());
        AppendWhole(file, lines);
    } catch (const std::exception& error) {
        facility_.WriteLogEntry(kLog + "WriteResolvedAuditFile: Error #" +
                                std::to_string(errAuditsLost) + " = " + error.what());
        return errAuditsLost;
    }
    facility_.WriteLogEntry(kLog + "WriteResolvedAuditFile: " + std::to_string(entries.size()) +
                            " resolved audits written");
    return kSuccess;
}

Status clsAuditProcessor::StoreResolvedAuditFile(const fs::path& FilePathAndName,
                                                 AuditEntries& entries) {
    std::string text;
    try {
        text = ReadWholeFile(FilePathAndName);
    } catch (const std::exception& error) {
        facility_.WriteLogEntry(kLog + "StoreResolvedAuditFile: " + error.what());
        return errNotFound;
    }
    // This only reads and parses the file; storing is left to the caller, as FeedBackAuditArray
    // does with TryStore.
    entries = ReadAuditArrayText(text);
    return kSuccess;
}

Status clsAuditProcessor::FeedBackAuditArray(AuditFileResult& result) {
    const fs::path file = AuditArrayFile(facility_);
    result.file = file.filename().string();
    // With no file the result carries only the file name.
    if (!fs::exists(file)) return kSuccess;
    AuditEntries entries;
    StoreCounts counts;
    // Not StoreAuditArray: on failure the entries are already in the file.
    if (StoreResolvedAuditFile(file, entries) != kSuccess || TryStore(entries, counts) != kSuccess)
        return errAuditsNotStored;
    result.stored = counts.stored;
    result.duplicates = counts.duplicates;
    // Rows the table refused are reported as skipped.
    result.skipped = counts.rejected;
    // The file is moved into the Collected folder, not removed, so ReturnCollected can bring it
    // back to the export folder.
    SetAsideCollected(facility_, file, kLog + "FeedBackAuditArray: ");
    facility_.WriteLogEntry(kLog + "FeedBackAuditArray: " + file.string() + " Deleted");
    return kSuccess;
}

Status clsAuditProcessor::BuildPalmgateHistoryTable() {
    std::vector<CredentialHistoryRecord> rows;
    const Status status = CredentialStore(connection_).GetPalmgateCredentialHistory(rows);
    if (status != kSuccess) return status;
    // The table is emptied first, so calling this again replaces the rows instead of adding them
    // twice.
    palmgateHistory_ = {};
    for (auto& row : rows) {
        palmgateHistory_.Add(row.PlusPin, {row.OwnerName, row.OwnerID, row.CredID, row.Date});
    }
    return kSuccess;
}

Status clsAuditProcessor::FindPalmgateOwnerName(const std::string& PlusPin, OleDate EventDate,
                                                std::string& outName, std::int32_t* outUserID,
                                                std::int32_t* outCredID) {
    // The PIN is the fallback name. The status is kSuccess even when no owner is found, and the ID
    // outputs are then left untouched.
    outName = PlusPin;
    if (palmgateHistory_.Empty()) {
        facility_.WriteLogEntry(kLog + "FindPalmgateOwnerName: No Records");
        return kSuccess;
    }
    // OwnerAt picks the owner the PIN belonged to on EventDate, so a reissued PIN names the person
    // who held it at the time of the event.
    const auto owner = palmgateHistory_.OwnerAt(PlusPin, EventDate);
    if (!owner) {
        facility_.WriteLogEntry(kLog + "FindPalmgateOwnerName: Owner Name Not Found");
        return kSuccess;
    }
    outName = owner->Name;
    if (outUserID) *outUserID = owner->UserID;
    if (outCredID) *outCredID = owner->CredID;
    return kSuccess;
}

Status clsAuditProcessor::MoveAuditsInExportFolderToDB(std::vector<AuditFileResult>& results) {
    facility_.WriteLogEntry(kLog + "MoveAuditsInExportFolderToDB: UseTarnex = " +
                            (facility_.UseTarnex ? "True" : "False"));
    // With Tarnex off, no file is read and results is left unchanged.
    if (!facility_.UseTarnex) return kSuccess;
    AuditEntries entries;
    std::int32_t count = 0;
    std::vector<fs::path> files;
    const Status read = RemoveTarnexAudits(entries, count, files);
    if (read != kSuccess) return read;
    facility_.WriteLogEntry(kLog + "MoveAuditsInExportFolderToDB: " + std::to_string(count) +
                            " Tarnex audits read");
    StoreCounts counts;
    // The store is skipped when the files held no events, yet those files are still set aside
    // below.
    const Status stored = count > 0 ? StoreAuditArray(entries, counts) : kSuccess;
    if (stored != kSuccess) {
        facility_.WriteLogEntry(kLog + "MoveAuditsInExportFolderToDB: Audit Array Storage failed");
        ui_.Message(Text(0, "Audit Array Storage failed"), "", Icon::Exclamation);
    }
    // The files are set aside once their entries are stored or wait in the audit array file.
    if (stored == errAuditsLost) return stored;
    for (const auto& file : files) {
        SetAsideCollected(facility_, file, kLog + "RemoveTarnexAudits: ");
        facility_.WriteLogEntry(kLog + "RemoveTarnexAudits: " + file.string() + " Deleted");
    }
    AuditFileResult summary{"Tarnex (" + std::to_string(files.size()) + " files)", counts.stored,
                            counts.duplicates, counts.rejected};
    // A single summary covers every file read, and none is added when no file had this facility's
    // door.
    if (!files.empty()) results.push_back(summary);
    return stored;
}

bool clsAuditProcessor::LoadTarnexHistory() {
    std::vector<TarnexHistoryRow> rows;
    // An empty history counts as a failure, just like a failed query.
    if (CredentialStore(connection_).GetTarnexCredentialHistory(rows) != kSuccess || rows.empty())
        return false;
    tarnexHistory_ = {};
    // Tarnex history rows have no user or credential ID, so 0 stands in both fields.
    for (auto& row : rows) tarnexHistory_.Add(row.ShortValue, {row.OwnerName, 0, 0, row.Date});
    return true;
}

// The GUID comes from the file name. Files whose GUID resolves to another facility's database
// return nullopt without a log entry and stay in the export folder.
std::optional<std::int32_t> clsAuditProcessor::TarnexDoor(const fs::path& file, TarnexGlobalIds& tarnex) {
    const std::string name = file.filename().string();
    const auto guid = TarnexGlobalId(name);
    std::int32_t home = 0;
    if (!guid || tarnex.GetDatabaseByGUID(facility_, *guid, home) != kSuccess) {
        facility_.WriteLogEntry(kLog + "RemoveTarnexAudits: Lock of " + name + " Not Found");
        return std::nullopt;
    }
    if (home != facility_.FaciltyNumber) return std::nullopt;
    std::int32_t door = 0;
    if (tarnex.GetDoorIDByGUID(facility_, *guid, door) != kSuccess) {
        facility_.WriteLogEntry(kLog + "RemoveTarnexAudits: Door of " + name + " Not Found");
        return std::nullopt;
    }
    return door;
}

// Each event becomes an entry on the given door with function " ". Its name is the prefixed owner
// name when the key had an owner at the event's time, else the raw key.
void clsAuditProcessor::ReadTarnexFile(const fs::path& file, std::int32_t door,
                                       AuditEntries& entries) {
    const TarnexAuditFile read = ReadTarnexAuditFile(ReadWholeFile(file));
    for (const auto& event : read.events) {
        const auto owner = tarnexHistory_.OwnerAt(event.key, event.when);
        entries.push_back(
            {door, " ", owner ? kTarnexNamePrefix + owner->Name : event.key, event.when});
    }
    // Invalid lines are reported once per file, both in the log and in a message box.
    if (read.invalidLines > 0) {
        const std::string text =
            std::to_string(read.invalidLines) + " " + Text(0, "Records could not be processed");
        facility_.WriteLogEntry(kLog + "RemoveTarnexAudits: " + file.filename().string() + " " +
                                text);
        ui_.Message(text, Text(0, "Invalid Input"), Icon::Exclamation);
    }
}

Status clsAuditProcessor::RemoveTarnexAudits(AuditEntries& entries, std::int32_t& count,
                                             std::vector<fs::path>& filesRead) {
    // The outputs are cleared first, so on any early return they hold no stale data.
    entries.clear();
    filesRead.clear();
    count = 0;
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code overload turns an unreadable or missing export folder into an empty list,
    // which ends as a success with nothing read.
    for (const auto& item : fs::directory_iterator(facility_.ExportPath(), error)) {
        // The extension is compared without regard to case, so ".txa" files are collected too.
        if (IEquals(item.path().extension().string(), ".TXA")) files.push_back(item.path());
    }
    if (files.empty()) return kSuccess;
    // Sorting makes the files, and hence their entries, come in name order.
    std::sort(files.begin(), files.end());
    // The history is loaded only when at least one file exists; without it no file is read.
    if (!LoadTarnexHistory()) {
        facility_.WriteLogEntry(kLog + "RemoveTarnexAudits: No Tarnex Credential History");
        return errCredentialHistoriesUnavailable;
    }
    TarnexGlobalIds tarnex;
    for (const auto& file : files) {
        // A file listed above may be gone by now. It is logged and skipped, so it is not reported
        // as read.
        if (!fs::exists(file)) {
            facility_.WriteLogEntry(kLog + "RemoveTarnexAudits: " + file.string() + " Not Found");
            continue;
        }
        const auto door = TarnexDoor(file, tarnex);
        if (!door) continue;
        ReadTarnexFile(file, *door, entries);
        filesRead.push_back(file);
    }
    // count covers the entries of every file read, not the number of files.
    count = static_cast<std::int32_t>(entries.size());
    return kSuccess;
}

}  // namespace tessera

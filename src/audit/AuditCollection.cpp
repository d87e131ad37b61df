/*
 * Collects the audit files left in the export folder and stores their events in the database.
 * CollectAudits checks the folder and calls StoreAudits. StoreAudits holds the export folder lock
 * throughout, and in order it completes a staged move, offers to purge saved user lists, calls
 * FeedBackAuditArray, stores the lock files, then runs the Palmgate, monitor and Tarnex steps,
 * appending each file's result to one list. Unresolved files are resolved against saved user lists
 * and stored through one AuditBatch. That batch is finished before any resolved file is stored,
 * each resolved file on its own through StoreOrKeep.
 */
#include "audit/AuditCollection.h"

#include <cmath>

#include "audit/AuditBatch.h"
#include "audit/AuditDate.h"
#include "audit/AuditFileNames.h"
#include "audit/AuditProcessor.h"
#include "audit/MonitorEvents.h"
#include "audit/PalmgateAudits.h"
#include "audit/QMAuditFiles.h"
#include "audit/TransferTool.h"
#include "audit/UserListFile.h"
#include "audit/UserSlots.h"
#include "base/ProgramLocks.h"
#include "base/Texts.h"
#include "platform/Files.h"
#include "platform/ProgrammerDrive.h"
#include "platform/StagedFiles.h"
#include "platform/TextUtil.h"
#include "store/AuditStore.h"
#include "store/ExportedUserStore.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

// The two prefixes keep the log entries of unresolved and resolved files apart; kResolveLog also
// begins the batch's entries.
const std::string kResolveLog = "modMain.ResolveAndStoreQMAudits: ";
const std::string kResolvedLog = "modMain.StoreQMAudits: ";
// This is compared with the integer average of lists per door file: 255 lists over 5 door files
// gives 51 and triggers the offer, while 250 gives 50 and does not.
constexpr std::int64_t kListsPerDoorFileLimit = 50;

// The error_code form keeps a failed check from throwing, and any failure counts as a missing
// folder; the caller's log text is written after the message is shown.
bool ExportFolderPresent(const clsFacility& facility, Ui& ui, const std::string& log) {
    std::error_code error;
    if (fs::is_directory(facility.ExportPath(), error)) return true;
    ui.Message(Text(0, "Export folder is missing, reset from Program Settings screen"),
               Text(0, "Folder Missing"), Icon::Exclamation);
    facility.WriteLogEntry(log);
    return false;
}

// Counted in the file's summary; the log names each line.
void SkipBadLines(const clsFacility& facility, const std::string& log, const std::string& fileName,
                  const std::vector<std::size_t>& lines, AuditFileResult& result) {
    std::vector<std::string> entries;
    for (const std::size_t line : lines)
        entries.push_back(log + "Bad Audit Record Skipped: " + fileName + " line " +
                          std::to_string(line));
    facility.WriteLogEntries(entries);
    // This assigns rather than adds, so it must run before StoreOrKeep, which adds the store's
    // rejected records to the same count.
    result.skipped = static_cast<std::int64_t>(lines.size());
}

// Stores the entries; when the table cannot be written they go to the audit array file.
// True when the entries are kept in one or the other.
bool StoreOrKeep(clsDBConnection& connection, Ui& ui, const AuditEntries& entries,
                 DuplicateRule rule, const std::string& log, AuditFileResult& result) {
    StoreCounts counts;
    const Status status = connection.Run(
        "StoreAudits",
        [&](SQLite::Database&) {
            counts = AuditStore(connection)
                         .StoreNewAudits(entries, rule, log + "Bad Audit Record Skipped");
            return kSuccess;
        },
        true);
    // When Run fails, the entries go to the audit array file and the counts in result stay as they
    // were, so the file reports nothing stored even when its events are kept there.
    if (status != kSuccess)
        return clsAuditProcessor(connection, ui).WriteResolvedAuditFile(entries) == kSuccess;
    result.stored = counts.stored;
    result.duplicates = counts.duplicates;
    result.skipped += counts.rejected;
    return true;
}

// The log entry is written whatever the answer, so a file that is kept is logged and asked about
// again at each collection.
bool AskToDeleteUnresolvable(const clsFacility& facility, Ui& ui, const std::string& fileName,
                             const std::string& doorFile) {
    const Answer answer =
        ui.MsgBox(Text(0, "The record needed to resolve ") + fileName +
                      Text(0, " no longer exists.  Would you like to delete this Audit file?"),
                  Buttons::YesNo, Icon::Question, Text(0, "Export Record Missing"));
    facility.WriteLogEntry(kResolveLog + "Exported Users for " + doorFile + " Not Found");
    return answer == Answer::Yes;
}

// Dates are fractions of days, and each is turned into whole seconds by rounding, then into whole
// minutes by integer division. For example, 0.5 (noon) gives minute 720, 12:00:10 matches
// 12:00:50, but 12:00:59 does not match 12:01:00.
bool SameMinute(OleDate a, OleDate b) {
    return std::llround(a * 86400) / 60 == std::llround(b * 86400) / 60;
}

// The list written beside the door file is the one the lock got, even when the facility holds
// another of the same minute (a later run whose files never reached the folder). Without it,
// the facility's newest list of the minute. A list only the side file still has is kept again
// (the facility lost it when a working copy was dropped).
bool FindUserList(clsDBConnection& connection, const std::string& doorFile, OleDate stamp,
                  std::string& userList) {
    // Both sources are read before either is chosen, since the stored list is the fallback and its
    // absence decides whether the side file's list is saved again.
    const auto file =
        ReadUserListFile(connection.Facility().ExportPath() / UserListFileName(doorFile));
    std::string kept;
    const bool stored =
        ExportedUserStore(connection).FindExportedUserEntry(doorFile, stamp, kept) == kSuccess;
    // For example, a side file stamped 10:15 beside a header of 10:16 is ignored, and the store's
    // list for 10:16 is used if there is one.
    if (!file || !SameMinute(file->stamp, stamp)) {
        if (stored) userList = std::move(kept);
        return stored;
    }
    userList = file->userList;
    // A failed save does not fail the lookup: the side file's list is still returned, and only the
    // restore log line is left out.
    if (!stored &&
        ExportedUserStore(connection).SaveExportedUserEntry(doorFile, file->stamp, userList) ==
            kSuccess)
        connection.Facility().WriteLogEntry(kResolveLog + "Exported Users for " + doorFile +
                                            " Restored from " + UserListFileName(doorFile));
    return true;
}

AuditEntries ResolvedEntries(const UnresolvedAuditFile& file, const std::string& userList,
                             std::int32_t door) {
    // The list is split on semicolons and each slotted event is resolved against those items. An
    // event without a slot takes its owner from its own text, and every entry gets the door number
    // passed in.
    const auto items = Split(userList, ';');
    AuditEntries entries;
    entries.reserve(file.events.size());
    for (const auto& event : file.events) {
        SlotOwner owner =
            event.slot ? ResolveUserSlot(items, *event.slot) : SlotOwner{" ", event.text};
        entries.push_back({door, std::move(owner.Function), std::move(owner.Name), event.date});
    }
    return entries;
}

}  // namespace

void ResolveAndStoreQMAudits(clsDBConnection& connection, Ui& ui, const std::string& fileName,
                             AuditBatch& batch) {
    const clsFacility& facility = connection.Facility();
    AuditFileResult result{fileName};
    const fs::path path = facility.ExportPath() / fileName;
    const std::string doorFile = DoorFileForAudit(fileName);
    // An unreadable header gives a stamp of 0, and the lookup is still made with it.
    const UnresolvedAuditFile file = ReadUnresolvedAuditFile(ReadWholeFile(path));
    std::string userList;
    if (!FindUserList(connection, doorFile, ParseHeaderStamp(file.stamp), userList)) {
        // Whatever the answer, the file is reported with zero counts; a kept file is met again at
        // the next collection.
        if (AskToDeleteUnresolvable(facility, ui, fileName, doorFile)) {
            std::error_code error;
            fs::remove(path, error);
            facility.WriteLogEntry(kResolveLog + fileName + " Deleted By User");
        }
        return batch.Report(std::move(result));
    }
    // Bad lines are counted before storing. The path goes to the batch so that the file is set
    // aside only after its events are committed.
    SkipBadLines(facility, kResolveLog, fileName, file.badLines, result);
    batch.Store(ResolvedEntries(file, userList, AuditDoorNumber(fileName)), path,
                std::move(result));
}

AuditFileResult StoreQMAudits(clsDBConnection& connection, Ui& ui, const std::string& fileName) {
    const clsFacility& facility = connection.Facility();
    AuditFileResult result{fileName};
    const std::int32_t door = AuditDoorNumber(fileName);
    // A resolved file is read with its door number and stored at once in its own Run, with
    // duplicates judged by door, date and name.
    const ResolvedAuditFile file =
        ReadResolvedAuditFile(ReadWholeFile(facility.ExportPath() / fileName), door);
    SkipBadLines(facility, kResolvedLog, fileName, file.badLines, result);
    StoreOrKeep(connection, ui, file.entries, DuplicateRule::DoorDateAndName, kResolvedLog, result);
    // The duplicate line is written only when there were duplicates, but the completion line is
    // always written, even when nothing was stored.
    if (result.duplicates > 0) {
        facility.WriteLogEntry(kResolvedLog + "Duplicate Audit Detected (" +
                               std::to_string(result.duplicates) + ")");
    }
    facility.WriteLogEntry(kResolvedLog + "Processing for Door #" + std::to_string(door) +
                           " complete = " + std::to_string(result.stored) + " new audits");
    return result;
}

void CheckExportedUserRecords(clsDBConnection& connection, Ui& ui) {
    ExportedUserStore lists(connection);
    const ExportedUserCounts counts = lists.CountExportedUserEntries();
    // The zero check comes first, so the average is never divided by zero.
    if (counts.doorFiles == 0 || counts.lists / counts.doorFiles <= kListsPerDoorFileLimit) return;
    const std::string text =
        Text(0,
             "Records that are used to resolve audits are using more disk space than is "
             "necessary. ") +
        Text(0, "These records are cleared by retrieving audits just before programming. ") +
        "\r\n\r\n" + Text(0, "Do you want to purge these records now?") + "\r\n\r\n" +
        Text(0,
             "Click 'No' to save records and have them purge automatically the next time you "
             "retrieve an audit trail (prior to programming)") +
        "\r\n" +
        Text(0,
             "Click 'Yes' to delete these records now. (Do this only if you are not concerned "
             "with audit trails). ");
    if (ui.MsgBox(text, Buttons::YesNo, Icon::Question, Text(0, "Clean Up Message")) != Answer::Yes)
        return;
    // A failed delete ends quietly, with no log entry.
    if (lists.DeleteAllExportedUserEntries() != kSuccess) return;
    connection.Facility().WriteLogEntry(
        "frmMain:StoreAudits: Excess Exported User Records Deleted");
}

bool StoreStandardLockAudits(clsDBConnection& connection, Ui& ui,
                             std::vector<AuditFileResult>& results) {
    const clsFacility& facility = connection.Facility();
    // The programmer drive is looked up only for QUIP facilities; an empty optional skips the
    // ferry below.
    const auto drive =
        facility.UseQUIP ? FindProgrammerDrive(facility.ProgrammerPath) : std::optional<fs::path>();
    const std::string prefix = FacilityPrefix(facility.FaciltyNumber);
    if (!ExportFolderPresent(facility, ui, "frmMain.StoreAudits: Export Folder Missing"))
        return false;
    WaitCursor wait(ui);
    if (drive) {
        facility.WriteLogEntry("frmMain.StoreStandardLockAudits: Start Ferry");
        StartFerry(facility, ui, {facility.ExportPath(), drive, "i", false});
    }
    // The folder is listed after the ferry is started. Both lists are sorted by name, so files are
    // handled in name order.
    const auto unresolved = FilesWithExtensionLetter(facility.ExportPath(), prefix, 'A');
    const auto resolved = FilesWithExtensionLetter(facility.ExportPath(), prefix, 'R');
    const std::size_t total = unresolved.size() + resolved.size();
    std::size_t done = 0;
    // done counts across both lists, so the bar runs once from 1 of total to total of total. total
    // cannot be zero here, because progress is only called for a listed file.
    const auto progress = [&](const fs::path& file) {
        ++done;
        ui.Progress(Text(0, "Audit file ") + std::to_string(done) + Text(0, " of ") +
                        std::to_string(total) + " (" + file.filename().string() + ")",
                    static_cast<double>(done) / static_cast<double>(total));
    };
    // One batch spans every unresolved file. Finish must run before the resolved files are stored,
    // since only Finish commits the batch and sets its files aside.
    AuditBatch batch(connection, ui, results, kResolveLog);
    for (const auto& file : unresolved) {
        progress(file);
        ResolveAndStoreQMAudits(connection, ui, file.filename().string(), batch);
    }
    batch.Finish();
    for (const auto& file : resolved) {
        progress(file);
        results.push_back(StoreQMAudits(connection, ui, file.filename().string()));
    }
    // This is false only when QUIP is used and no drive was found; the folder's files are still
    // stored in that case.
    return !facility.UseQUIP || drive.has_value();
}

CollectionResult StoreAudits(clsDBConnection& connection, Ui& ui) {
    const clsFacility& facility = connection.Facility();
    // Another program collecting from the same folder would store or delete the same files.
    const auto exportLock = LockExportFolder(facility, ui);
    // Without the lock nothing is collected, and the result is not ok and has no files.
    if (!exportLock) return {false, {}};
    CollectionResult result;
    // A generation interrupted while moving its files in is completed before anything is read.
    FinishStagedMove(facility.ExportPath());
    CheckExportedUserRecords(connection, ui);
    // Entries an earlier collection could not store come first.
    AuditFileResult fedBack;
    clsAuditProcessor(connection, ui).FeedBackAuditArray(fedBack);
    // The fed-back entries appear in the summary only when any of them were stored, duplicated or
    // skipped.
    if (fedBack.stored + fedBack.duplicates + fedBack.skipped > 0) result.files.push_back(fedBack);
    // ok reflects only the lock file step; the later steps add files but never change it.
    result.ok = StoreStandardLockAudits(connection, ui, result.files);
    if (facility.UsePalmgate) {
        for (auto& file : StorePGQMAudits(connection, ui)) result.files.push_back(std::move(file));
    }
    if (auto monitored = StoreMonitorEvents(connection, ui)) result.files.push_back(*monitored);
    if (facility.UseTarnex)
        clsAuditProcessor(connection, ui).MoveAuditsInExportFolderToDB(result.files);
    return result;
}

CollectionResult CollectAudits(clsDBConnection& connection, Ui& ui) {
    const clsFacility& facility = connection.Facility();
    // The folder is checked here and again in StoreStandardLockAudits, each time with its own log
    // text.
    facility.WriteLogEntry("frmMain.mnuAudits_Click: Export Path = " +
                           facility.ExportPath().string());
    if (!ExportFolderPresent(facility, ui, "frmMain.mnuAudits_Click: Export Folder Missing"))
        return {false, {}};
    return StoreAudits(connection, ui);
}

}  // namespace tessera

/*
 * Writes one program file per chosen door plus the Capindex.ndx index, either into the facility's
 * export folder or straight onto the QUIP programmer drive. ExportTouredDoorFiles locks the export
 * folder, stores pending audits, then writes every door file into a staging folder and adds one
 * index line per door written. At the end the staged set replaces the old files as a whole, and
 * the exported doors get the run's time as their last-exported date only when the index was
 * written and the swap succeeded. Tarnex doors that cannot be exported are reported after the
 * loop, and with the QUIP the transfer tool is started on the drive.
 */
#include "programming/GenerationRun.h"

#include <optional>

#include "audit/AuditCollection.h"
#include "audit/TransferTool.h"
#include "base/ProgramLocks.h"
#include "base/Texts.h"
#include "catalog/DeviceTypes.h"
#include "catalog/IButton.h"
#include "platform/ProgrammerDrive.h"
#include "platform/StagedFiles.h"
#include "platform/TextUtil.h"
#include "programming/CapIndexFile.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

const std::string kLog = "frmExportProgram.ExportTouredDoorFiles: ";
constexpr OleDate kNotYetProgrammed = 1.0 / 1440;  // 12:01 AM on day zero

// The programmer drive, asking the person to connect it while it is missing.
std::optional<std::filesystem::path> WaitForProgrammer(const clsFacility& facility, Ui& ui) {
    // There is no retry limit: the loop ends only when the drive is found or the person declines.
    // On the first pass a drive that is already present returns before any message is shown.
    for (;;) {
        if (auto drive = FindProgrammerDrive(facility.ProgrammerPath)) return drive;
        const std::string text =
            Text(0, "Please connect the QUIP Programmer!") + "\r\n" +
            Text(0, "Verify that the cable is inserted correctly.") + "\r\n" +
            Text(0, "Verify that a password has been entered on the QUIP programmer.") + "\r\n" +
            Text(0,
                 "If the QUIP is connected to the PC and you are currently logged onto the QUIP") +
            "\r\n" +
            Text(
                0,
                "but the IR is not displayed on the QUIP press the # key on the QUIP to reconnect") +
            "\r\n" + Text(0, "Click the OK button to continue");
        // Any answer but OK, including closing the box, ends the wait with no drive.
        if (ui.MsgBox(text, Buttons::OKCancel, Icon::Exclamation,
                      Text(0, "QUIP Programmer Not Found")) != Answer::OK) {
            return std::nullopt;
        }
    }
}

// True when the person chooses OK, so the run goes on with the next door; false makes the caller
// stop the loop.
bool ContinueAfterFailure(Ui& ui, const std::string& text) {
    return ui.MsgBox(text, Buttons::OKCancel, Icon::Exclamation, Text(0, "Export Failed")) ==
           Answer::OK;
}

void ReportSkippedTarnexDoors(const clsFacility& facility, Ui& ui, bool keyFailed,
                              const std::vector<std::string>& skipped) {
    if (skipped.empty()) return;
    // A failed key skips every Tarnex door in the run, so the message names the key instead of
    // listing the doors.
    if (keyFailed) {
        ui.Message(Text(0, "Tarnex Programming Key is Invalid or Missing.  ") +
                       Text(0, "Go to Program Settings menu of main window to set"),
                   Text(0, "Tarnex Programming Cancelled"), Icon::Exclamation);
        facility.WriteLogEntry(kLog + "Tarnex Programming Key Missing/InvalidUnable");
        return;
    }
    std::string names;
    // The names go one per line under the message text, while the log gets them comma-joined on a
    // single line.
    for (const auto& name : skipped) names += "\r\n" + name;
    ui.Message(Text(0, "The following Tarnex door(s) have no Access ") +
                   Text(0, "Rights and cannot be exported") + names,
               Text(0, "Critical Information"), Icon::Critical);
    std::string joined;
    for (const auto& name : skipped) joined += (joined.empty() ? "" : ", ") + name;
    facility.WriteLogEntry(kLog + "Tarnex Doors With No Access - Cannot Be Exported: " + joined);
}

// Before handing files to the programmer: door files are named by the last eight characters.
bool DoorNamesUnique(clsDBConnection& connection, Ui& ui) {
    // Empty text means no two doors share the last eight characters of their names; otherwise the
    // text lists the clashes and is shown as it stands.
    const std::string duplicates = DoorStore(connection).GetDoorDupNames();
    if (duplicates.empty()) return true;
    ui.Message(Text(0, "Please resolve the following door names.") + "\r\n" + duplicates +
                   Text(0, "The last 8 characters of the door name need to be unique"),
               "", Icon::Exclamation);
    connection.Facility().WriteLogEntry(kLog + "Door Names Not Unigue " + duplicates);
    return false;
}

std::optional<std::filesystem::path> StartStaging(const std::filesystem::path& folder) {
    // Any std::exception from BeginStaging becomes an empty result, which the caller reports as a
    // failed start; other exception types propagate.
    try {
        return BeginStaging(folder);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Without a new index the old one goes first: it would name door files this run replaced.
bool SwapInStagedFiles(const clsFacility& facility, const std::filesystem::path& folder,
                       bool indexed) {
    // When the index was not written, the old index must be deleted first, and the commit is
    // attempted only if that deletion succeeds. When it was written, the new index sits in staging
    // and is committed together with the door files.
    if ((indexed || clsFileCapIndex::DeleteCapIndexFile(folder)) &&
        CommitStaging(folder, kCapIndexFileName))
        return true;
    // One log line covers both a failed deletion and a failed commit.
    facility.WriteLogEntry(kLog + "Unable to Move the New Files into " + folder.string());
    return false;
}

}  // namespace

std::vector<std::int32_t> PreselectedDoors(clsDBConnection& connection, Ui& ui) {
    std::vector<DeviceRecord> doors;
    // A database failure is shown to the person and yields an empty list, the same result as
    // having no doors.
    if (ReportFailure(ui, DoorStore(connection).GetAllDevices(doors), Text(0, "Database Error")) !=
        kSuccess)
        return {};
    if (doors.empty()) {
        ui.Message(Text(0, "Define doors before attempting to program"), Text(0, "No Doors Found"));
        return {};
    }
    std::vector<std::int32_t> pending;
    for (const auto& door : doors) {
        // Only doors not yet programmed are preselected, and mechanical doors are never
        // preselected.
        if (!door.Programmed && door.DevType != kMechanical) pending.push_back(door.ID);
    }
    // Truncation keeps the first 100 in the order GetAllDevices returned them; for example, 130
    // pending doors become the first 100, and the message tells the person the rest wait.
    if (connection.Facility().UseQUIP && pending.size() > kQuipDoorLimit) {
        pending.resize(kQuipDoorLimit);
        ui.Message(
            Text(0, "The first 100 doors have been pre-selected for programming.") + "\r\n" +
                Text(
                    0,
                    "After programming the 100 selected doors, return to the Generate Program Files window to program the remaining doors."),
            "", Icon::Information);
    }
    return pending;
}

bool WithinQuipDoorLimit(const clsFacility& facility, Ui& ui, std::size_t chosenCount) {
    // Without the QUIP any count passes; with it, 100 chosen doors pass and 101 are refused with a
    // message.
    if (!facility.UseQUIP || chosenCount <= kQuipDoorLimit) return true;
    ui.Message(Text(0, "Up to 100 doors may be selected when using the QUIP programmer"),
               Text(0, "QUIP Door Limit Exceeded!"), Icon::Exclamation);
    return false;
}

bool ProgrammedOnLine(std::int32_t DevType) { return DevType == kPalmgateII || DevType == kVantor; }

ChosenDoorRoutes RouteChosenDoors(clsDBConnection& connection,
                                  const std::vector<std::int32_t>& doors) {
    ChosenDoorRoutes routes;
    for (const std::int32_t number : doors) {
        DeviceRecord door;
        // A door that cannot be read goes to the offline list, where the file run skips it at its
        // own GetDevice call.
        const bool onLine = DoorStore(connection).GetDevice(number, door) == kSuccess &&
                            ProgrammedOnLine(door.DevType);
        (onLine ? routes.onLine : routes.offline).push_back(number);
    }
    return routes;
}

GenerationResult ExportTouredDoorFiles(clsDBConnection& connection, Ui& ui,
                                       const std::vector<std::int32_t>& doors) {
    const clsFacility& facility = connection.Facility();
    GenerationResult result;
    // The export folder is the default; under the QUIP it is replaced by the drive, so
    // result.folder always names where the files end up.
    result.folder = facility.ExportPath();
    facility.WriteLogEntry("<<<<< ExportTouredDoorFiles Initiated >>>>>");
    const auto exportLock = LockExportFolder(facility, ui);
    // The lock object lives until the function returns; an empty lock ends the run before anything
    // is written.
    if (!exportLock) return result;
    // The new files replace the user lists the pending audit trails are resolved with.
    StoreAudits(connection, ui);
    if (facility.UseQUIP) {
        const auto drive = WaitForProgrammer(facility, ui);
        // Declining to connect the programmer ends the run with no files written and result.quip
        // still false.
        if (!drive) {
            facility.WriteLogEntry(kLog + "QUIP Location Missing");
            return result;
        }
        result.folder = *drive;
        result.quip = true;
    }
    facility.WriteLogEntry(kLog + std::to_string(doors.size()) + " Doors Selected to Export");
    clsFileCapIndex index;
    facility.WriteLogEntry(kLog + "Capindex.ndx Class Initialized");
    // The run's files wait in a staging folder and replace the old set as a whole at the end.
    const auto staging = StartStaging(result.folder);
    // The message speaks of the index, but it covers both a staging folder that could not be
    // started and an index path that could not be set.
    if (!staging || !index.SetExportPath(*staging)) {
        ui.Message(Text(0, "Unable to delete Capindex file, export cannot continue."),
                   Text(0, "Operation Failed"), Icon::Critical);
        facility.WriteLogEntry(kLog + "Unable to Delete " +
                               (result.folder / "CapIndex.ndx").string());
        return result;
    }
    // The key is checked once per run, not per door; with Tarnex off, keyFailed stays false.
    const bool keyFailed =
        facility.UseTarnex && !IsValidTarnexKey(facility.TarnexProgKey, true, ui);
    // A single timestamp serves as the index header, the stamp of every door file and the
    // last-exported date, so they all match.
    const OleDate runTime = facility.GetClock().Now();
    index.AddHeaderLine(runTime, facility.TarnexProgKeyOld, facility.TarnexProgKey,
                        facility.PGQMPassword);
    facility.WriteLogEntry(kLog + "Capindex.ndx Header Added");

    std::vector<std::string> skippedTarnex;
    std::vector<std::int32_t> exported;
    for (std::size_t i = 0; i < doors.size(); ++i) {
        // Cancel is checked only before a door, so the door being written always finishes. The
        // files written so far are still indexed and swapped in.
        if (ui.CancelRequested()) {
            facility.WriteLogEntry(kLog + "Cancelled by User after " + std::to_string(i) +
                                   " Doors");
            break;
        }
        DeviceRecord door;
        // An unreadable door is skipped silently, without a progress update or a log line.
        if (DoorStore(connection).GetDevice(doors[i], door) != kSuccess) continue;
        // The fraction counts the door about to be written; for example, door 3 of 8 gives 0.375.
        ui.Progress(Text(0, "Programming Door ") + std::to_string(i + 1) + Text(0, " of ") +
                        std::to_string(doors.size()) + " (" + door.Name + ")",
                    static_cast<double>(i + 1) / static_cast<double>(doors.size()));
        // Thanks to short-circuiting, the access-right count is queried only when the key is good;
        // a Tarnex door with zero rights is skipped.
        if (door.DevType == kTarnexLock &&
            (keyFailed || DoorStore(connection).GetDoorAccessRightCount(door.ID) < 1)) {
            skippedTarnex.push_back(door.Name);
            continue;
        }
        // True only when LastProgrammed equals the never-programmed marker exactly, and never for
        // a Palmgate QM door.
        const bool assignPointID =
            door.DevType != kPalmgateQM && door.LastProgrammed == kNotYetProgrammed;
        std::filesystem::path written;
        // The file is written into staging, and written receives its staging path.
        if (!CreateDoorFile(connection, door.ID, runTime, *staging, written)) {
            facility.WriteLogEntry(kLog + "Unable to Generate Programming File for Door " +
                                   std::to_string(door.ID));
            // OK moves on to the next door; Cancel ends the loop, but the doors already written
            // are still indexed and committed.
            if (!ContinueAfterFailure(
                    ui, Text(0, "Unable to generate a programming file for the door ") + door.Name))
                break;
            continue;
        }
        facility.WriteLogEntry(kLog + "Door File for Door #" + std::to_string(door.ID) +
                               " Created");
        // The path is recorded under the destination folder, where the staged file lands after the
        // swap.
        result.filesWritten.push_back(result.folder / written.filename());
        index.AddDoorLine(door.ID, door.Name, facility.FaciltyNumber, facility.FacilityName, 1, "~",
                          "00000000", assignPointID, door.DevType);
        facility.WriteLogEntry(kLog + "Capindex.ndx updated for Door #" + std::to_string(door.ID) +
                               " to Capindex file");
        exported.push_back(door.ID);
    }
    // With no door lines, WriteCapIndex is not called; indexed is false, so the swap removes the
    // old index and commits no new one.
    const bool indexed = index.DoorLineCount() > 0 && index.WriteCapIndex();
    if (indexed) facility.WriteLogEntry(kLog + "Capindex.ndx Written");
    // Last-exported dates change only when both the index and the swap succeeded. A run that wrote
    // no door still swaps but leaves the dates alone.
    if (SwapInStagedFiles(facility, result.folder, indexed) && indexed) {
        result.filesWritten.push_back(result.folder / kCapIndexFileName);
        DoorStore(connection).SetDoorsLastExportedDate(exported, runTime);
    }
    ReportSkippedTarnexDoors(facility, ui, keyFailed, skippedTarnex);
    // The name check runs only for the QUIP and after the files are in place: duplicate names
    // block the hand-over to the transfer tool but leave the files written.
    if (result.quip && DoorNamesUnique(connection, ui)) {
        StartFerry(facility, ui, {result.folder, result.folder, "m", false});
    }
    facility.WriteLogEntry("<<<<< ExportTouredDoorFiles Completed >>>>>");
    return result;
}

}  // namespace tessera

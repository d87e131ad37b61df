/*
 * Hands the export folder, or a programmer drive, to the external transfer tool and waits for it.
 * The folder is logged and optionally shown, and the person may stop a run that made nothing new.
 * The tool file must exist, the export-folder lock must be held and any staged move must be
 * finished before the tool runs. Only exit status 0 counts as success.
 */
#include "audit/TransferTool.h"

#include "base/ProgramLocks.h"
#include "base/Texts.h"
#include "platform/ProcessRunner.h"
#include "platform/StagedFiles.h"

namespace tessera {

bool StartFerry(const clsFacility& facility, Ui& ui, const TransferRequest& request) {
    facility.WriteLogEntry("frmMain.StartFerry: Export Location = " + request.folder.string());
    if (facility.UseWarnings)
        ui.Message(Text(0, "Export Directory:  ") + request.folder.string(), "", Icon::Information);
    // Any answer other than Yes stops here, before the tool or the lock is touched.
    if (request.askWhenNothingNew &&
        ui.MsgBox(Text(0, "No new programming files have been generated, Do you want to continue?"),
                  Buttons::YesNo, Icon::Question,
                  Text(0, "No New Programming Files")) != Answer::Yes) {
        facility.WriteLogEntry("modMain.StartFerry: Program File Generation Aborted by User");
        return false;
    }
    const std::filesystem::path tool = facility.TransferTool;
    std::error_code error;
    // The error_code overload turns a missing or unreadable path into false instead of throwing.
    if (!std::filesystem::is_regular_file(tool, error)) {
        // Where it was looked for and where to choose it, instead of a CD no site still has.
        ui.Message(Text(0, "Ferry program file not found in application folder. ") +
                       Text(0, "It was looked for at ") + tool.string() +
                       Text(0, ". Choose the transfer tool under Settings > Program Settings "
                               "(Programming)."),
                   Text(0, "Operation Canceled"), Icon::Critical);
        facility.WriteLogEntry("modMain.StartFerry: Ferry.exe Not Found");
        return false;
    }
    const auto exportLock = LockExportFolder(facility, ui);
    // With no lock nothing runs; exportLock stays in scope until the tool has ended.
    if (!exportLock) return false;
    // The tool must never carry a set a generation left half moved in.
    FinishStagedMove(request.folder);
    std::vector<std::string> arguments{"/s", "/w"};
    // A drive replaces the defaults: drive "E:" with option "m" gives "/w /spE: /m".
    if (request.drive) arguments = {"/w", "/sp" + request.drive->string(), "/" + request.option};
    // The joined command is only logged; RunAndWait receives the argument list.
    std::string command = tool.string();
    for (const auto& argument : arguments) command += " " + argument;
    facility.WriteLogEntry("modMain.StartupFerry: Ferry Command String = " + command);
    const auto status = RunAndWait(tool, arguments, request.folder);
    // nullopt means no process was created.
    if (!status) {
        ui.Message(Text(0, "No process created"), Text(0, "Error"), Icon::Critical);
        facility.WriteLogEntry("modMain.StartupFerry: Unable to Create Ferry Process");
        return false;
    }
    facility.WriteLogEntry("modMain.StartupFerry: Ferry Process Completed");
    // A tool that reports a failure has not carried the files; saying so keeps the doors'
    // state honest.
    if (*status != 0) {
        facility.WriteLogEntry("modMain.StartupFerry: Ferry Exit Status " + std::to_string(*status));
        ui.Message(Text(0, "The transfer tool ended with status ") + std::to_string(*status) +
                       ": " + tool.string(),
                   Text(0, "Transfer Failed"), Icon::Critical);
        return false;
    }
    return true;
}

}  // namespace tessera

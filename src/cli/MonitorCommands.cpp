// tessera monitor start | stop | status

#include "app/MonitorProcess.h"
#include "audit/MonitorFileNames.h"
#include "base/Texts.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "model/MonitorDoors.h"
#include "platform/Files.h"

namespace tessera::cli {
namespace {

// A monitor already running counts as success: its process number goes to err, and "Monitor
// Running" is still printed. Otherwise the door list is written atomically to files.doors before
// the detached process is launched. If MonitorDoorList gives nothing, the command fails before
// anything is written or started.
bool Start(Session& s) {
    const clsFacility& facility = s.connection->Facility();
    if (const auto running = RunningMonitor(facility)) {
        s.err << "The monitor is already running (process " << *running << ")\n";
        s.out << Text(0, "Monitor Running") << "\n";
        return true;
    }
    const auto list = MonitorDoorList(*s.connection, s.ui);
    if (!list) return false;
    const MonitorFiles files = MonitorFilesOf(facility);
    WriteFileAtomic(files.doors, *list);
    const auto program = MonitorProgram();
    if (!StartDetachedMonitor(program, MonitorArguments(facility), files.log, files.pid)) {
        s.err << "Cannot start " << program.string() << "\n";
        return false;
    }
    s.out << Text(0, "Monitor Running") << "\n";
    return true;
}

// With no monitor running this still prints "Monitor Stopped" and succeeds. It fails only when a
// running process does not stop.
bool Stop(Session& s) {
    if (const auto running = RunningMonitor(s.connection->Facility());
        running && !StopMonitor(*running)) {
        s.err << "The monitor (process " << *running << ") did not stop\n";
        return false;
    }
    s.out << Text(0, "Monitor Stopped") << "\n";
    return true;
}

// The answer rests only on whether RunningMonitor finds a process, and the command always
// succeeds.
bool Status(Session& s) {
    s.out << (RunningMonitor(s.connection->Facility()) ? Text(0, "Monitor Running")
                                                       : Text(0, "Monitor Stopped"))
          << "\n";
    return true;
}

}  // namespace

void AddMonitorCommands(CLI::App& app, CliContext& context) {
    CLI::App* group = app.add_subcommand("monitor", "Start, stop or show the hand reader monitor");
    // Exactly one of start, stop and status must be given.
    group->require_subcommand(1);
    const std::pair<const char*, const char*> commands[] = {
        {"start", "Hand the on-line doors to the monitor and start it"},
        {"stop", "Stop the monitor"},
        {"status", "Whether the monitor runs for the facility"}};
    for (const auto& [name, help] : commands) {
        // Because this is a std::string, command == "start" compares text; with a const char* it
        // would compare pointers.
        const std::string command = name;
        group->add_subcommand(name, help)->callback([&context, command] {
            WithOpenFacility(context, Command::Monitoring, [command](Session& s) {
                // Any name other than start or stop goes to Status.
                return command == "start" ? Start(s) : command == "stop" ? Stop(s) : Status(s);
            });
        });
    }
}

}  // namespace tessera::cli

/*
 * Drives the external monitor program from the main window. StartMonitoring writes the door list
 * to its file and launches the program, and ReadRequests acts on the lines the program writes to
 * standard output. A one-second timer notices a monitor running outside this window and stores the
 * collected events now and then. Running counts either the child process or such an outside one.
 * Each change to running or paused is announced through stateChanged. Events are stored on stop,
 * on the child's exit and on every fifth running tick, but only while the facility is not busy.
 */
#include "gui/HandReaderMonitor.h"

#include "app/MonitorProcess.h"
#include "audit/MonitorEvents.h"
#include "audit/MonitorFileNames.h"
#include "base/Texts.h"
#include "gui/HeldChanges.h"
#include "gui/QtText.h"
#include "model/MonitorDoors.h"
#include "platform/Files.h"

namespace tessera::gui {
namespace {

constexpr int kTickMilliseconds = 1000;
// With one-second ticks, events are stored about every five seconds while a monitor runs.
constexpr int kTicksBetweenStores = 5;
// How long a terminated monitor gets to exit before it is killed.
constexpr int kStopWaitMilliseconds = 3000;

}  // namespace

HandReaderMonitor::HandReaderMonitor(clsFacility& facility, FacilitySession& session, Ui& ui,
                                     std::filesystem::path program, QObject* parent)
    : QObject(parent), facility_(facility), session_(session), ui_(ui),
      program_(std::move(program)) {
    // Keeps standard error apart, so only the program's standard output is parsed as requests.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    connect(&process_, &QProcess::readyReadStandardOutput, this,
            &HandReaderMonitor::ReadRequests);
    connect(&process_, &QProcess::finished, this, &HandReaderMonitor::Finished);
    connect(&timer_, &QTimer::timeout, this, &HandReaderMonitor::Tick);
    timer_.start(kTickMilliseconds);
}

HandReaderMonitor::~HandReaderMonitor() {
    // Only a child this object started is stopped here; a monitor found elsewhere keeps running
    // when the window goes.
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(kStopWaitMilliseconds)) process_.kill();
}

bool HandReaderMonitor::Running() const {
    return process_.state() != QProcess::NotRunning || elsewhere_.has_value();
}

std::string HandReaderMonitor::StatusText() const {
    if (!Running()) return Text(0, "Monitor Stopped");
    return paused_ ? Text(0, "Monitor Paused") : Text(0, "Monitor Running");
}

bool HandReaderMonitor::StartMonitoring() {
    // Refuses a second monitor, whether it was started here or elsewhere, and needs an open
    // connection to build the door list.
    if (Running() || !session_.Connection().IsOpen()) return false;
    const auto doors = MonitorDoorList(session_.Connection(), ui_);
    // Without a door list nothing is started.
    if (!doors) return false;
    const MonitorFiles files = MonitorFilesOf(facility_);
    // The door file is written whole before the program starts, so the program finds the complete
    // list.
    WriteFileAtomic(files.doors, *doors);
    QStringList arguments;
    for (const auto& argument : MonitorArguments(facility_)) arguments << Q(argument);
    process_.start(Q(program_.string()), arguments);
    // Blocks until the program is running or has failed to start.
    if (!process_.waitForStarted()) {
        ui_.Message(Text(0, "The monitor program could not be started: ") + program_.string(),
                    Text(0, "Palmgate Message"), Icon::Critical);
        return false;
    }
    facility_.WriteLogEntry("frmMain.StartMonitoring: Monitor Started");
    paused_ = false;
    emit stateChanged();
    return true;
}

void HandReaderMonitor::StopMonitoring() {
    // A child started here is terminated, then killed if it outlasts the wait; otherwise an
    // outside monitor found by Tick is stopped by its process id and forgotten.
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(kStopWaitMilliseconds)) process_.kill();
    } else if (elsewhere_) {
        StopMonitor(*elsewhere_);
        elsewhere_.reset();
    }
    facility_.WriteLogEntry("frmMain.StopMonitoring: Monitor Stopped");
    // Collected events are stored once the monitor is down.
    StoreEvents();
    paused_ = false;
    emit stateChanged();
}

// Events wait in their file while a form holds changes a Cancel would undo with them.
void HandReaderMonitor::StoreEvents() {
    if (session_.Connection().IsOpen() && !HeldChanges::FacilityBusy())
        StoreMonitorEvents(session_.Connection(), ui_);
}

// One request a line: "message TEXT", "pause" or "stop".
void HandReaderMonitor::ReadRequests() {
    while (process_.canReadLine()) {
        // Only whole lines are taken; a partial line stays buffered until its newline arrives with
        // a later readyRead.
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        if (line.startsWith("message ")) {
            // mid(8) drops the eight characters of "message " and shows the rest.
            ui_.Message(line.mid(8).toStdString(), Text(0, "Palmgate Message"), Icon::Information);
        } else if (line == "pause") {
            paused_ = true;
            emit stateChanged();
        } else if (line == "stop") {
            // A stop request takes the same path as the window's own stop.
            StopMonitoring();
        }
    }
}

void HandReaderMonitor::Finished() {
    // Runs whenever the child process exits, whether it ended by itself or was stopped.
    facility_.WriteLogEntry("frmMain.StopMonitoring: Monitor Ended");
    StoreEvents();
    paused_ = false;
    emit stateChanged();
}

void HandReaderMonitor::Tick() {
    // Outside monitors are looked for only while no child of this window runs; each change,
    // appearing or gone, is announced once.
    if (process_.state() == QProcess::NotRunning) {
        const auto found = RunningMonitor(facility_);
        if (found != elsewhere_) {
            elsewhere_ = found;
            emit stateChanged();
        }
    }
    // The tick count advances only while a monitor runs, so the first store comes on the fifth
    // running tick.
    if (Running() && ++ticks_ % kTicksBetweenStores == 0) StoreEvents();
}

}  // namespace tessera::gui

#pragma once
// Monitoring the on-line doors from the main window: the monitor program started with the
// facility's door list, its messages, pause and stop requests, its events stored while it runs,
// and a monitor started from the command line noticed.

#include <QObject>
#include <QProcess>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <sys/types.h>

#include "app/FacilitySession.h"
#include "platform/Ui.h"

namespace tessera::gui {

class HandReaderMonitor : public QObject {
    Q_OBJECT
public:
    // program: the monitor program (tests give the one they built).
    HandReaderMonitor(clsFacility& facility, FacilitySession& session, Ui& ui,
                      std::filesystem::path program, QObject* parent = nullptr);
    ~HandReaderMonitor() override;

    // Builds the door list and starts the monitor; false, after telling the person, when there
    // is nothing to monitor or the program could not be started.
    bool StartMonitoring();
    void StopMonitoring();
    bool Running() const;
    // "Monitor Running", "Monitor Paused" or "Monitor Stopped".
    std::string StatusText() const;
    // Stores what the monitor has collected so far.
    void StoreEvents();

signals:
    void stateChanged();

private:
    void ReadRequests();
    void Finished();
    // Every second: notices a monitor that has gone or one started elsewhere; every few
    // seconds stores the collected events.
    void Tick();

    clsFacility& facility_;
    FacilitySession& session_;
    Ui& ui_;
    std::filesystem::path program_;
    QProcess process_;
    QTimer timer_;
    std::optional<pid_t> elsewhere_;  // a monitor this window did not start
    bool paused_ = false;
    int ticks_ = 0;
};

}  // namespace tessera::gui

#pragma once
// The main window: the six large buttons with their twins in the toolbar and their captions,
// the menus of the command table, the status line, the programming reminder and the orderly
// shut-down. The open facility belongs to the session it is given for the program's run.

#include <QMainWindow>
#include <QFileSystemWatcher>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "app/FacilitySession.h"
#include "app/Login.h"
#include "gui/HandReaderMonitor.h"
#include "gui/MainCommands.h"
#include "gui/QtUi.h"

namespace Ui {
class frmMain;
}
class QLabel;
class QToolButton;

namespace tessera::gui {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(clsFacility& facility, FacilitySession& session, SignedInOperator signedIn, Ui& ui,
            QWidget* parent = nullptr);
    ~frmMain() override;

    // Enables each command by the facility's state and the operator's rights.
    void SetButtons();
    // "Facility: name" or "No Facility Open" in the status line.
    void UpdatePanel();
    // The reminder: how many doors wait for programming, and the flash while any do.
    void CheckDoorsToProgram();

    QAction* Action(MainCommand command) const { return actions_.at(command); }
    bool Flashing() const { return flashTimer_.isActive(); }
    QString StatusText() const;
    QString MonitorStatusText() const;
    HandReaderMonitor& Monitor() { return *monitor_; }
    QString GenerateCaption() const;

    // Commands that other windows (the start-up window) run too.
    void NewFacility();
    void OpenDemoFacility();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildCommands();
    QAction* MakeAction(const MainCommandEntry& entry);
    void AddLargeButton(MainCommand command, QToolButton* button, QLabel* caption);
    std::function<void()> Handler(MainCommand command);
    void AfterFacilityChange();
    void Flash();
    bool ExitProcedure(bool skipBackup);

    std::optional<std::string> ChooseFacility(const std::string& title, const std::string& action);
    void OpenFacility();
    void RenameFacility();
    void DeleteFacility();
    void RestoreBackup();
    void ShowFacilityInfo();
    void SettingsFileChanged();
    Answer AskBackupBeforeClosing();
    void CloseFacility();
    void BackUpNow();
    // Names the backup copy when one was made since the backup date was before.
    void TellBackupCopy(OleDate before);
    void ShowInfo(const std::string& title, const QString& page);
    void ShowProgramSettings();
    void ShowOperators();
    void ShowAuditEvents();
    void ShowStockList(std::int32_t credType);
    void ShowPeople();
    void ShowDoors();
    void ShowAccessRights();
    void ShowAlmanac();
    void CollectAuditTrails();
    void ShowGenerate();
    void ShowImport();
    void ShowReport(int number);
    void ShowSavedReports();
    void ShowSchema();
    void RestartMonitoring();
    void StopMonitoringAtExit();

    std::unique_ptr<::Ui::frmMain> form_;
    clsFacility& facility_;
    FacilitySession& session_;
    SignedInOperator signedIn_;
    Ui& ui_;
    std::map<MainCommand, QAction*> actions_;
    QLabel* status_;
    QLabel* monitorStatus_;
    HandReaderMonitor* monitor_;
    QTimer updateCheckTimer_;  // UpdateCheckTimer
    QTimer flashTimer_;        // Timer1
    // The settings file, changed by this program or another (the command line): read again.
    QFileSystemWatcher settingsWatcher_;
    bool flashOn_ = false;
};

}  // namespace tessera::gui

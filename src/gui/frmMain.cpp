/*
 * Builds the main window from one command table. BuildCommands makes a QAction for each entry,
 * with shortcut, icon and handler, files it under its menu and submenu, and binds six actions to
 * large tiles that mirror the toolbar. SetButtons enables each action from the entry's
 * availability, the operator's rights and whether a facility is open. AfterFacilityChange reruns
 * that, plus the status line and keypad refresh, after anything that opens, closes or alters the
 * facility. A ten-second timer and the return from most windows call CheckDoorsToProgram, which
 * flashes the Generate tile while doors await programming; closing asks about a backup first.
 */
#include "gui/frmMain.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include "app/FacilityInfo.h"
#include "app/MonitorProcess.h"
#include "audit/AuditCollection.h"
#include "audit/TransferTool.h"
#include "base/Settings.h"
#include "base/Texts.h"
#include "base/Version.h"
#include "catalog/CredentialTypes.h"
#include "gui/BackgroundRun.h"
#include "gui/HeldChanges.h"
#include "gui/HelpPages.h"
#include "gui/InfoPages.h"
#include "gui/QtText.h"
#include "gui/ReportCommands.h"
#include "gui/frmAccessRights.h"
#include "gui/frmAlmanac.h"
#include "gui/frmChooseFromList.h"
#include "gui/frmDBSchema.h"
#include "gui/frmDoors.h"
#include "gui/frmExportProgram.h"
#include "gui/frmImport.h"
#include "gui/frmOperators.h"
#include "gui/frmPeople.h"
#include "gui/frmProgramSettings.h"
#include "gui/frmSavedReports.h"
#include "gui/frmSelectAuditEvents.h"
#include "gui/frmStockList.h"
#include "model/Device.h"
#include "model/DoorStatus.h"
#include "model/PinRules.h"
#include "report/ShowReport.h"
#include "store/AccountStore.h"
#include "store/Schema.h"
#include "ui_frmMain.h"

namespace tessera::gui {
namespace {

// The caption as shown, without the marks of its Alt letter.
QString Plain(const QString& caption) {
    // Each & not followed by another is removed: "&Generate" becomes "Generate", and "A && B"
    // becomes "A & B", since only the second & of the pair goes.
    return QString(caption).remove(QRegularExpression("&(?!&)"));
}

// Theme icons where the desktop has them, the style's own otherwise.
QIcon CommandIcon(MainCommand command, const QStyle* style) {
    struct Choice {
        MainCommand command;
        const char* theme;
        QStyle::StandardPixmap fallback;
    };
    static const Choice choices[] = {
        {MainCommand::Users, "system-users", QStyle::SP_DirHomeIcon},
        {MainCommand::Doors, "go-home", QStyle::SP_DialogOpenButton},
        {MainCommand::AccessRights, "dialog-password", QStyle::SP_DialogApplyButton},
        {MainCommand::Almanac, "x-office-calendar", QStyle::SP_FileDialogDetailedView},
        {MainCommand::Generate, "document-save", QStyle::SP_DialogSaveButton},
        {MainCommand::Ferry, "go-next", QStyle::SP_ArrowForward},
    };
    // A command with no entry here gets an empty icon.
    for (const Choice& choice : choices) {
        if (choice.command == command)
            return QIcon::fromTheme(choice.theme, style->standardIcon(choice.fallback));
    }
    return {};
}

// QSettings key under which the window geometry is saved at exit and restored at start.
constexpr const char* kGeometryKey = "frmMain/geometry";
constexpr const char* kUnspecified = "Not available in Corvane Tessera.";
// Delay before retrying a settings change while the facility is busy.
constexpr int kSettingsRetryMs = 1000;

// The keys a desktop program is expected to answer, shown beside their commands in the menus.
QKeySequence ShortcutOf(MainCommand command) {
    // Any command not listed gets an empty sequence, meaning no shortcut.
    switch (command) {
        case MainCommand::OpenFacility:
            return QKeySequence::Open;
        case MainCommand::Users:
            return QKeySequence(Qt::CTRL | Qt::Key_U);
        case MainCommand::Doors:
            return QKeySequence(Qt::CTRL | Qt::Key_D);
        case MainCommand::AccessRights:
            return QKeySequence(Qt::CTRL | Qt::Key_R);
        case MainCommand::Almanac:
            return QKeySequence(Qt::CTRL | Qt::Key_L);
        case MainCommand::Generate:
            return QKeySequence(Qt::CTRL | Qt::Key_G);
        case MainCommand::Exit:
            return QKeySequence::Quit;
        case MainCommand::HelpContents:
            return QKeySequence::HelpContents;
        default:
            return {};
    }
}

}  // namespace

// The monitor is created with the window as parent, so it is deleted with it.
frmMain::frmMain(clsFacility& facility, FacilitySession& session, SignedInOperator signedIn, Ui& ui,
                 QWidget* parent)
    : QMainWindow(parent),
      form_(new ::Ui::frmMain),
      facility_(facility),
      session_(session),
      signedIn_(std::move(signedIn)),
      ui_(ui),
      status_(new QLabel(this)),
      monitorStatus_(new QLabel(this)),
      monitor_(new HandReaderMonitor(facility, session, ui, MonitorProgram(), this)) {
    facility_.WriteLogEntry(std::string("frmMain.Form_Load: Tessera v") + kProgramVersion);
    facility_.WriteLogEntry("Loading Main Form");
    // setupUi must run before BuildCommands, which uses the form's tiles, captions and toolbar.
    form_->setupUi(this);
    setObjectName("frmMain");
    status_->setObjectName("lblStatus");
    statusBar()->addWidget(status_, 1);
    monitorStatus_->setObjectName("lblMonitorStatus");
    statusBar()->addPermanentWidget(monitorStatus_);
    // Any change in the monitor's state re-evaluates the commands and the monitor status text.
    connect(monitor_, &HandReaderMonitor::stateChanged, this, &frmMain::SetButtons);
    BuildCommands();
    // Where the person left it, else centred, using half the screen and wide enough for every
    // menu.
    if (!restoreGeometry(QSettings().value(kGeometryKey).toByteArray())) {
        const QRect screen = this->screen()->availableGeometry();
        // Example: menus 800 px wide and a 16 px line give 1000×480. Grown to at least half a
        // 1920×1080 screen (960×540) that becomes 1000×540, then it is capped to the whole screen.
        const QSize size =
            QSize(menuBar()->sizeHint().width() * 5 / 4, fontMetrics().height() * 30)
                .expandedTo(screen.size() / 2)
                .boundedTo(screen.size());
        // alignedRect centres that size inside the available screen area.
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen));
    }
    facility_.WriteLogEntry("Call SetButtons");
    SetButtons();
    facility_.WriteLogEntry("Call SetControls");
    facility_.WriteLogEntry("Done Call SetControls");
    AfterFacilityChange();
    // Watches the settings file so that changes written to it are read back in.
    settingsWatcher_.addPath(Q(facility_.Paths().SettingsFile().string()));
    connect(&settingsWatcher_, &QFileSystemWatcher::fileChanged, this,
            &frmMain::SettingsFileChanged);
    connect(&updateCheckTimer_, &QTimer::timeout, this, &frmMain::CheckDoorsToProgram);
    connect(&flashTimer_, &QTimer::timeout, this, &frmMain::Flash);
    // The doors awaiting programming are recounted every 10 s. The flash timer's 1 s interval is
    // only set here; it starts when doors are waiting.
    updateCheckTimer_.start(10000);
    flashTimer_.setInterval(1000);
    // First count now, rather than after the first ten seconds.
    CheckDoorsToProgram();
}

frmMain::~frmMain() = default;

void frmMain::BuildCommands() {
    // Menus are keyed by caption and by "menu/submenu", so entries with the same caption share one
    // menu, created at its first entry in table order.
    std::map<std::string, QMenu*> menus;
    for (const MainCommandEntry& entry : MainCommandTable()) {
        QAction* action = MakeAction(entry);
        // Every entry already has its action in actions_, even one without a menu, because
        // SetButtons and the tiles look actions up by command.
        if (!entry.menu) continue;
        QMenu*& menu = menus[entry.menu];
        if (!menu) {
            menu = menuBar()->addMenu(entry.menu);
            menu->setToolTipsVisible(true);
        }
        QMenu* target = menu;
        if (entry.submenu) {
            QMenu*& sub = menus[std::string(entry.menu) + "/" + entry.submenu];
            if (!sub) {
                sub = menu->addMenu(entry.submenu);
                sub->setToolTipsVisible(true);
            }
            target = sub;
        }
        target->addAction(action);
    }
    // Opening the Audits menu first brings in what the locks recorded.
    connect(menus.at("Audi&ts"), &QMenu::aboutToShow, this, &frmMain::CollectAuditTrails);
    AddLargeButton(MainCommand::Users, form_->cmdUsers, form_->lblUsers);
    AddLargeButton(MainCommand::Doors, form_->cmdDoors, form_->lblDoors);
    AddLargeButton(MainCommand::AccessRights, form_->cmdAccessRights, form_->lblAccessRights);
    AddLargeButton(MainCommand::Almanac, form_->cmdAlmanac, form_->lblAlmanac);
    AddLargeButton(MainCommand::Generate, form_->cmdGenerate, form_->lblGenerate);
    AddLargeButton(MainCommand::Ferry, form_->cmdFerry, form_->lblFerry);
}

QAction* frmMain::MakeAction(const MainCommandEntry& entry) {
    auto* action = new QAction(Q(Text(0, entry.caption)), this);
    action->setShortcut(ShortcutOf(entry.command));
    action->setIcon(CommandIcon(entry.command, style()));
    // Commands marked Unspecified get a tooltip saying so.
    if (entry.availability == Availability::Unspecified)
        action->setToolTip(Q(Text(0, kUnspecified)));
    // A command without a handler gets an action that does nothing when triggered.
    if (auto handler = Handler(entry.command))
        connect(action, &QAction::triggered, this, std::move(handler));
    // A second entry with the same command would replace the stored action.
    actions_[entry.command] = action;
    return action;
}

// The large button and its twin in the toolbar run the same action.
void frmMain::AddLargeButton(MainCommand command, QToolButton* button, QLabel* caption) {
    // at() requires MakeAction to have run for this command first.
    QAction* action = actions_.at(command);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(64, 64));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Named "cmd" followed by the command's enum value.
    button->setObjectName(QString("cmd%1").arg(static_cast<int>(command)));
    // The caption shows the tile's Alt letter and clicks the tile with it: the tile's own text
    // is hidden, and the toolbar twin must not take the letter too.
    caption->setText(action->text());
    caption->setBuddy(button);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The toolbar shares the same QAction, so its enabled state follows SetButtons too.
    form_->toolbar->addAction(action);
}

// Each command maps to a lambda calling one member. Commands not listed go to ReportOfCommand,
// which yields a report number for report commands; any other command gets an empty function,
// which MakeAction leaves unconnected.
std::function<void()> frmMain::Handler(MainCommand command) {
    switch (command) {
        case MainCommand::OpenFacility:
            return [this] { OpenFacility(); };
        case MainCommand::NewFacility:
            return [this] { NewFacility(); };
        case MainCommand::RenameFacility:
            return [this] { RenameFacility(); };
        case MainCommand::DeleteFacility:
            return [this] { DeleteFacility(); };
        case MainCommand::RestoreBackup:
            return [this] { RestoreBackup(); };
        case MainCommand::BackUpNow:
            return [this] { BackUpNow(); };
        case MainCommand::CloseFacility:
            return [this] { CloseFacility(); };
        case MainCommand::FacilityInfo:
            return [this] { ShowFacilityInfo(); };
        case MainCommand::DuplicatePins:
            return [this] { ShowPinConflicts(session_.Connection(), ui_); };
        case MainCommand::Exit:
            return [this] { close(); };
        case MainCommand::HelpContents:
            return [this] { OpenHelp(*this); };
        case MainCommand::HelpContact:
            return [this] {
                ShowInfo(Text(0, "Troubleshooting Contact"),
                         ContactPage(facility_.LogFileWithPath(), facility_.Paths().Root()));
            };
        case MainCommand::HelpAbout:
            return [this] { ShowInfo(Text(0, "About"), AboutPage(facility_.Paths().Root())); };
        case MainCommand::ProgramSettings:
            return [this] { ShowProgramSettings(); };
        case MainCommand::OperatorSettings:
            return [this] { ShowOperators(); };
        case MainCommand::SelectAuditEvents:
            return [this] { ShowAuditEvents(); };
        case MainCommand::StartMonitoring:
            return [this] { monitor_->StartMonitoring(); };
        case MainCommand::StopMonitoring:
            return [this] { monitor_->StopMonitoring(); };
        case MainCommand::Users:
            return [this] { ShowPeople(); };
        case MainCommand::Doors:
            return [this] { ShowDoors(); };
        case MainCommand::AccessRights:
            return [this] { ShowAccessRights(); };
        case MainCommand::Almanac:
            return [this] { ShowAlmanac(); };
        case MainCommand::StockTarnex:
            return [this] { ShowStockList(kCredTarnex); };
        case MainCommand::StockIButton:
            return [this] { ShowStockList(kCredIButton); };
        case MainCommand::StockCard:
            return [this] { ShowStockList(kCredCard); };
        case MainCommand::Generate:
            return [this] { ShowGenerate(); };
        case MainCommand::Ferry:
            return [this] {
                StartFerry(facility_, ui_, {facility_.ExportPath(), std::nullopt, "m", false});
                // The count of doors to program is refreshed once the transfer returns.
                CheckDoorsToProgram();
            };
        case MainCommand::ImportText:
            return [this] { ShowImport(); };
        case MainCommand::ViewSavedReports:
            return [this] { ShowSavedReports(); };
        case MainCommand::SchemaDump:
            return [this] { ShowSchema(); };
        default:
            if (const auto report = ReportOfCommand(command))
                return [this, number = *report] { ShowReport(number); };
            return {};
    }
}

void frmMain::SetButtons() {
    const bool open = session_.Connection().IsOpen();
    for (const MainCommandEntry& entry : MainCommandTable()) {
        // An action is enabled only when its entry is Built, the operator holds its right or it
        // needs none, and a facility is open unless the entry does not need one. Example: a Built
        // entry needing a facility stays disabled while none is open.
        const bool allowed = !entry.right || IsAllowed(signedIn_, *entry.right);
        actions_.at(entry.command)
            ->setEnabled(entry.availability == Availability::Built && allowed &&
                         (open || !entry.needsFacility));
    }
    // One monitor at a time: Start while none runs, Stop while one does.
    const bool monitoring = monitor_->Running();
    // These two lines only ever disable; the table's result is never overridden to enable.
    if (monitoring) actions_.at(MainCommand::StartMonitoring)->setEnabled(false);
    if (!monitoring) actions_.at(MainCommand::StopMonitoring)->setEnabled(false);
    monitorStatus_->setText(Q(monitor_->StatusText()));
}

QString frmMain::MonitorStatusText() const { return monitorStatus_->text(); }

QString frmMain::StatusText() const { return status_->text(); }

QString frmMain::GenerateCaption() const { return Plain(form_->lblGenerate->text()); }

void frmMain::UpdatePanel() {
    status_->setText(session_.Connection().IsOpen()
                         ? Q(Text(0, "Facility: ") + facility_.FacilityName + "   ")
                         : Q(Text(0, "No Facility Open   ")));
}

// The facility opened, closed or changed: commands, status line, keypads, reminder.
void frmMain::AfterFacilityChange() {
    SetButtons();
    UpdatePanel();
    // With no facility open, only the commands and the status line change.
    if (!session_.Connection().IsOpen()) return;
    facility_.WriteLogEntry("UpdateFromDb");
    RefreshKeypadsInUse(session_.Connection(), facility_);
    facility_.WriteLogEntry("6-digit Keypad Devices In Use = " +
                            std::string(facility_.SixDigitKeypadInUse ? "True" : "False"));
    facility_.WriteLogEntry("12-digit Keypad Devices In Use = " +
                            std::string(facility_.TwelveDigitKeypadInUse ? "True" : "False"));
    CheckDoorsToProgram();
}

void frmMain::CheckDoorsToProgram() {
    if (HeldChanges::FacilityBusy()) return;  // checked again at the next turn
    std::int32_t count = 0;
    if (session_.Connection().IsOpen()) {
        UpdateDoorProgrammedStatus(session_.Connection());
        // Programmed status is updated before counting. With no facility open the count stays 0,
        // which stops the flashing.
        clsDevices(session_.Connection()).CountDoorsRequireProgramming(count);
    }
    // The tile's caption keeps its Alt letter.
    QString caption = actions_.at(MainCommand::Generate)->text();
    // Example: 2 doors add " ** 2" and the plural text after the action's caption; 1 door uses the
    // singular text.
    if (count > 0) {
        caption += Literal(Q(" ** " + std::to_string(count) +
                             (count == 1 ? Text(65690, " Door Requires Programming ")
                                         : Text(0, " Doors Require Programming "))));
        if (!flashTimer_.isActive()) flashTimer_.start();
    } else {
        flashTimer_.stop();
        // Set to true so that Flash toggles it to false, clearing both style sheets.
        flashOn_ = true;
        Flash();  // back to the normal colours
    }
    form_->lblGenerate->setText(caption);
}

// Timer1: the Generate button and its caption alternate between normal and highlighted.
void frmMain::Flash() {
    flashOn_ = !flashOn_;
    // Each tick swaps between highlighted and the default style.
    form_->cmdGenerate->setStyleSheet(flashOn_ ? "background-color: white;" : "");
    form_->lblGenerate->setStyleSheet(flashOn_ ? "color: white; background-color: palette(dark);"
                                               : "");
}

// The selection window of the facility commands; nullopt when none is chosen.
std::optional<std::string> frmMain::ChooseFacility(const std::string& title,
                                                   const std::string& action) {
    const auto facilities = session_.Files().FacilitiesToChoose();
    QStringList names;
    for (const auto& entry : facilities) names << Q(entry.name);
    // Rows follow the order of facilities, so the chosen row picks the name directly.
    const auto row = frmChooseFromList::Choose(Q(title), names, "lstFacilities", Q(action), this);
    if (!row) return std::nullopt;
    return facilities.at(static_cast<std::size_t>(*row)).name;
}

void frmMain::OpenFacility() {
    const auto chosen = ChooseFacility(Text(0, "Select Facility To Open"), Text(0, "&Open"));
    if (!chosen) return;
    session_.Files().Open(*chosen);
    AfterFacilityChange();
}

void frmMain::NewFacility() {
    // AfterFacilityChange runs whether or not a name was given.
    if (const auto name = session_.Files().AskNewFacilityName())
        session_.Files().CreateFacility(*name);
    AfterFacilityChange();
}

void frmMain::RenameFacility() {
    const auto name = ui_.InputBox(Text(0, "Enter a new name for the current facility"),
                                   Text(0, "Renaming Facility"), "");
    // A cancelled or empty name renames nothing.
    if (name && !name->empty()) session_.Files().RenameFacility(*name);
    AfterFacilityChange();
}

void frmMain::DeleteFacility() {
    const auto chosen = ChooseFacility(Text(0, "Select Facility To Delete"), Text(0, "&Delete"));
    if (chosen) session_.Files().DeleteFacility(*chosen);
    AfterFacilityChange();
}

void frmMain::RestoreBackup() {
    session_.Files().RestoreBackup(std::nullopt);
    AfterFacilityChange();
}

void frmMain::OpenDemoFacility() {
    const auto demo = facility_.Paths().DemoFacilityBackup();
    // A missing demo backup only produces a message; nothing else changes.
    if (!std::filesystem::exists(demo)) {
        ui_.Message(Text(0, "Demo Facility Not found"), Text(0, "Demo Facility Missing"));
        return;
    }
    session_.Files().RestoreBackup(demo);
    AfterFacilityChange();
}

void frmMain::ShowFacilityInfo() {
    std::string text;
    for (const auto& line : FacilityInfoLines(facility_, session_.Connection()))
        text += (text.empty() ? "" : "\r\n") + line;
    ui_.Message(text, Text(0, "Facility Info"), Icon::Information);
}

void frmMain::SettingsFileChanged() {
    if (HeldChanges::FacilityBusy()) {  // settings change once the run or form is done
        // Retries every kSettingsRetryMs until the facility is no longer busy.
        QTimer::singleShot(kSettingsRetryMs, this, &frmMain::SettingsFileChanged);
        return;
    }
    // A file saved by replacing it is no longer watched under its name.
    const QString file = Q(facility_.Paths().SettingsFile().string());
    if (!settingsWatcher_.files().contains(file)) settingsWatcher_.addPath(file);
    facility_.WriteLogEntry("frmMain: Settings file changed, read again");
    // Settings are read again first, then commands, status and keypads follow them.
    ReadSettings(facility_, ui_);
    AfterFacilityChange();
}

void frmMain::ShowProgramSettings() {
    // The settings window gets no connection while no facility is open.
    clsDBConnection* connection = session_.Connection().IsOpen() ? &session_.Connection() : nullptr;
    frmProgramSettings window(facility_, connection, ui_, this);
    window.exec();
    AfterFacilityChange();
}

void frmMain::ShowOperators() {
    // The account store is opened only for the life of the window.
    AccountStore store(facility_.Paths().AccountStore());
    frmOperators window(store, ui_, facility_, signedIn_.Name, this);
    window.exec();
}

void frmMain::ShowAuditEvents() {
    frmSelectAuditEvents window(facility_, session_.Connection(), ui_, monitor_->Running(), this);
    connect(&window, &frmSelectAuditEvents::restartMonitorRequested, this,
            &frmMain::RestartMonitoring);
    window.exec();
}

// The monitor drops events by the mask it was started with: a new mask needs a new monitor.
void frmMain::RestartMonitoring() {
    // Stopped before starting, so the new monitor picks up the new mask.
    monitor_->StopMonitoring();
    monitor_->StartMonitoring();
}

void frmMain::StopMonitoringAtExit() {
    // Logs and stops only when a monitor is running.
    if (!monitor_->Running()) return;
    facility_.WriteLogEntry("frmMain.ExitProcedure: Call QVMonitor.TSDMonitor.QuitWoutMonitor");
    facility_.WriteLogEntry("frmMain.ExitProcedure: Call StopMonitoring");
    monitor_->StopMonitoring();
}

void frmMain::ShowPeople() {
    frmPeople window(facility_, session_.Connection(), ui_, this);
    window.exec();
    CheckDoorsToProgram();
}

void frmMain::ShowDoors() {
    frmDoors window(facility_, session_.Connection(), ui_, this);
    window.exec();
    CheckDoorsToProgram();
}

void frmMain::ShowAccessRights() {
    frmAccessRights::Open(facility_, session_.Connection(), ui_, this);
    CheckDoorsToProgram();
}

void frmMain::ShowAlmanac() {
    frmAlmanac window(facility_, session_.Connection(), ui_, this);
    window.exec();
    CheckDoorsToProgram();
}

void frmMain::CollectAuditTrails() {
    // Returns silently without an open facility or the Audits right.
    if (!session_.Connection().IsOpen() || !IsAllowed(signedIn_, Command::Audits)) return;
    const CollectionResult result = RunInBackground(
        ui_, [this](Ui& worker) { return CollectAudits(session_.Connection(), worker); });
    std::int64_t stored = 0, duplicates = 0;
    for (const AuditFileResult& file : result.files) {
        stored += file.stored;
        duplicates += file.duplicates;
    }
    // Nothing is shown when no files were collected; otherwise the status bar shows the summed
    // stored and already-stored counts.
    if (result.files.empty()) return;
    statusBar()->showMessage(Q(Text(0, "Audits collected: ") + std::to_string(stored) +
                               Text(0, " stored, ") + std::to_string(duplicates) +
                               Text(0, " already stored")));
}

void frmMain::ShowGenerate() {
    frmExportProgram::Run(facility_, session_.Connection(), ui_, this);
    CheckDoorsToProgram();
}

void frmMain::ShowImport() {
    frmImport window(facility_, session_.Connection(), ui_, this);
    window.exec();
}

void frmMain::ShowReport(int number) {
    // The wait cursor is held until the report has been shown.
    const WaitCursor wait(ui_);
    Showreport(facility_, session_.Connection(), ui_, number);
}

void frmMain::ShowSavedReports() {
    frmSavedReports window(facility_.Paths().Reports(), ui_, this);
    window.exec();
}

void frmMain::ShowSchema() {
    frmDBSchema window(SchemaDump(session_.Connection().Database()), ui_, this);
    window.exec();
}

void frmMain::ShowStockList(std::int32_t credType) {
    frmStockList window(session_.Connection(), ui_, credType, this);
    window.exec();
}

void frmMain::ShowInfo(const std::string& title, const QString& page) {
    InfoPageWindow window(Q(title), page, this);
    window.exec();
}

// Yes, No or Cancel: whether the facility is to be backed up as it closes.
Answer frmMain::AskBackupBeforeClosing() {
    // A backup replaces the previous one, which only a manager may do.
    const bool mayBackUp = IsAllowed(signedIn_, Command::BackupFacility);
    // Without the right the answer is No and nothing is asked. With it, but with no facility open
    // or prompting turned off, the answer is Yes without asking; otherwise the person chooses.
    if (!mayBackUp || !session_.Connection().IsOpen() || !facility_.PromptBeforeBackup)
        return mayBackUp ? Answer::Yes : Answer::No;
    return ui_.MsgBox(Text(66618, "Backup database before closing?"), Buttons::YesNoCancel,
                      Icon::Question, Text(66619, "Backup Database"));
}

void frmMain::CloseFacility() {
    const Answer answer = AskBackupBeforeClosing();
    // Cancel leaves the facility open and the monitor running.
    if (answer == Answer::Cancel) return;
    StopMonitoringAtExit();
    // LastBackup is compared after closing to tell whether a backup copy was made.
    const OleDate before = facility_.LastBackup;
    session_.Close(answer == Answer::No);
    AfterFacilityChange();
    TellBackupCopy(before);
}

// Closes with the backup copy and opens the facility again, to go on working.
void frmMain::BackUpNow() {
    const std::string name = facility_.FacilityName;
    const OleDate before = facility_.LastBackup;
    // The name is taken before closing, and the facility is reopened only when Close reports
    // success.
    if (session_.Close(false)) session_.Files().Open(name);
    AfterFacilityChange();
    TellBackupCopy(before);
}

void frmMain::TellBackupCopy(OleDate before) {
    // A backup is detected only by LastBackup having changed; otherwise nothing is said.
    if (facility_.LastBackup == before) return;
    const std::string where = BackupCopyFile(facility_).string();
    statusBar()->showMessage(Q(Text(0, "Backup copy: ") + where));
    ui_.Message(Text(0, "The facility was backed up to ") + where, Text(0, "Backup Database"),
                Icon::Information);
}

void frmMain::closeEvent(QCloseEvent* event) {
    facility_.WriteLogEntry("frmMain.QueryUnload: Application Close Initiated");
    const Answer answer = AskBackupBeforeClosing();
    // Cancel, or ExitProcedure returning false, keeps the window open.
    if (answer == Answer::Cancel) {
        event->ignore();
        return;
    }
    facility_.WriteLogEntry("frmMain.QueryUnload: Backup Current DB = " +
                            std::to_string(static_cast<int>(answer)));
    if (!ExitProcedure(answer == Answer::No)) {
        event->ignore();
        return;
    }
    event->accept();
}

bool frmMain::ExitProcedure(bool skipBackup) {
    // The monitor is stopped before the unprogrammed-doors question, so it stays stopped even when
    // the exit is abandoned.
    StopMonitoringAtExit();
    // A running flash timer stands for doors awaiting programming; with warnings on, answering No
    // abandons the exit.
    if (facility_.UseWarnings && flashTimer_.isActive() &&
        ui_.MsgBox(Text(0,
                        "Doors that require programming have not been programmed, this may "
                        "compromise the security of the areas affected. Do you want to close "
                        "the program?"),
                   Buttons::YesNo, Icon::Critical,
                   Text(0, "Doors Remain Unprogrammed")) == Answer::No) {
        facility_.WriteLogEntry(
            "frmMain.ExitProcedure: Abort Close Application - Doors Require Programming");
        return false;
    }
    if (session_.Connection().IsOpen()) {
        facility_.WriteLogEntry("frmMain.ExitProcedure: Call CloseDatabase");
        // An error while closing is shown, and the exit still goes ahead.
        try {
            session_.Close(skipBackup);
        } catch (const std::exception& error) {
            ui_.Message(error.what(), Text(0, "Exit Procedure"), Icon::Critical);
        }
    }
    facility_.WriteLogEntry("frmMain.ExitProcedure: Close Open Forms");
    const auto windows = findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    // Direct child dialogs are closed in the reverse of the order findChildren returns them.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->close();
    updateCheckTimer_.stop();
    flashTimer_.stop();
    // Saved for restoreGeometry at the next start.
    QSettings().setValue(kGeometryKey, saveGeometry());
    return true;
}

}  // namespace tessera::gui

/*
 * Exercises the main window against an open facility session provided by SessionFixture. It covers
 * which commands an operator or a manager may use, the keyboard shortcuts, the first-start window
 * size, and the status line and programming reminder. It also covers backup and closing of the
 * facility, the questions asked when the window closes, and two outside interactions: a setting
 * changed through another facility object, and a command-line call that is refused while the
 * facility is open. Dialog answers are queued on the scripted UI in the order they will be asked,
 * and AllAnswersUsed confirms every one was consumed. Log reads the facility log to check which
 * steps the close procedure took.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QScreen>
#include <QSettings>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "SessionFixture.h"
#include "TestPaths.h"
#include "TestRoot.h"
#include "app/FacilityInfo.h"
#include "gui/frmMain.h"
#include "store/AccountStore.h"

namespace tessera::gui {
namespace {

class frmMainTest : public test::SessionFixture {
protected:
    // Adds one door named Lobby that needs programming, which drives the caption reminder and the
    // close-time warning.
    void AddDoorToProgram() { SessionFixture::AddDoorToProgram("Lobby"); }
    // Reads the whole log file on each call, so a second call also sees lines written since the
    // first.
    std::string Log() const {
        std::ifstream file(facility.LogFileWithPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(frmMainTest, OperatorsFindTheManagersCommandsDisabled) {
    // For each command, the flag is the enabled state expected for an operator, true or false
    // alike.
    const std::vector<std::pair<MainCommand, bool>> operatorMay{
        {MainCommand::OpenFacility, true},    {MainCommand::FacilityInfo, true},
        {MainCommand::NewFacility, false},    {MainCommand::RenameFacility, false},
        {MainCommand::DeleteFacility, false}, {MainCommand::RestoreBackup, false},
        {MainCommand::Users, false},          {MainCommand::ImportTarnex, false},
        {MainCommand::Doors, false},          {MainCommand::AccessRights, false},
        {MainCommand::Almanac, false},        {MainCommand::ImportText, false},
        {MainCommand::Generate, true},        {MainCommand::Ferry, true},
        {MainCommand::ReportDoor, true},      {MainCommand::ViewSavedReports, true},
        {MainCommand::BackUpNow, false},      {MainCommand::CloseFacility, true},
    };
    frmMain asOperator(facility, session, SignedInOperator{"oper", 0}, ui);
    frmMain asManager(facility, session, SignedInOperator{"manager", 1}, ui);
    for (const auto& [command, enabled] : operatorMay) {
        // The command's integer value is streamed on failure so the failing entry can be
        // identified.
        EXPECT_EQ(asOperator.Action(command)->isEnabled(), enabled) << static_cast<int>(command);
    }
    EXPECT_TRUE(asManager.Action(MainCommand::RenameFacility)->isEnabled());
    // These are manager commands, some absent from the operator table, that must all be enabled
    // for a manager.
    for (const MainCommand command :
         {MainCommand::Users, MainCommand::Doors, MainCommand::AccessRights, MainCommand::Almanac,
          MainCommand::ImportText, MainCommand::SchemaDump})
        EXPECT_TRUE(asManager.Action(command)->isEnabled()) << static_cast<int>(command);
    // Monitoring starts while no monitor runs; Stop waits for one.
    EXPECT_TRUE(asManager.Action(MainCommand::StartMonitoring)->isEnabled());
    EXPECT_FALSE(asManager.Action(MainCommand::StopMonitoring)->isEnabled());
    EXPECT_EQ(asManager.MonitorStatusText(), "Monitor Stopped");
    // Undefined commands are shown, disabled, with a reason; help needs no facility.
    EXPECT_TRUE(asOperator.Action(MainCommand::HelpContents)->isEnabled());
    EXPECT_FALSE(asManager.Action(MainCommand::ImportTarnex)->isEnabled());
    EXPECT_FALSE(asManager.Action(MainCommand::ImportTarnex)->toolTip().isEmpty());
}

TEST_F(frmMainTest, AFirstStartUsesHalfTheScreenAtLeast) {
    // Removing the saved geometry makes the window choose its first-start size.
    QSettings().remove("frmMain/geometry");
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    const QSize screen = main.screen()->availableGeometry().size();
    // Integer division applies: on a 1920x1080 available area the window must be at least 960 by
    // 540 and no wider than 1920.
    EXPECT_GE(main.width(), screen.width() / 2);
    EXPECT_GE(main.height(), screen.height() / 2);
    EXPECT_LE(main.width(), screen.width());
}

TEST_F(frmMainTest, TheUsualKeysAreShownBesideTheirCommands) {
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    const std::pair<MainCommand, QKeySequence> keys[] = {
        {MainCommand::OpenFacility, QKeySequence::Open},
        {MainCommand::Exit, QKeySequence::Quit},
        {MainCommand::HelpContents, QKeySequence::HelpContents},
        {MainCommand::Users, QKeySequence(Qt::CTRL | Qt::Key_U)},
        {MainCommand::Doors, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {MainCommand::AccessRights, QKeySequence(Qt::CTRL | Qt::Key_R)},
        {MainCommand::Almanac, QKeySequence(Qt::CTRL | Qt::Key_L)},
        {MainCommand::Generate, QKeySequence(Qt::CTRL | Qt::Key_G)}};
    for (const auto& [command, key] : keys)
        EXPECT_EQ(main.Action(command)->shortcut(), key) << static_cast<int>(command);
    // A key that two commands took would run neither.
    std::map<QKeySequence, QString> taken;
    // Walks every command in the table and skips those without a shortcut. emplace fails for a
    // shortcut already taken, and the failure message names both commands.
    for (const MainCommandEntry& entry : MainCommandTable()) {
        const QAction* action = main.Action(entry.command);
        if (action->shortcut().isEmpty()) continue;
        const auto [first, added] = taken.emplace(action->shortcut(), action->text());
        EXPECT_TRUE(added) << first->second.toStdString() << " / " << action->text().toStdString();
    }
}

TEST_F(frmMainTest, StatusLineAndReminderFollowTheFacility) {
    AddDoorToProgram();
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    // The three trailing blanks are part of the expected text.
    EXPECT_EQ(main.StatusText(), "Facility: Site   ");
    // Exactly one door was added, so the caption reports 1 door and the reminder flashes.
    EXPECT_EQ(main.GenerateCaption(), "Generate Program Files ** 1 Door Requires Programming ");
    EXPECT_TRUE(main.Flashing());
    EXPECT_TRUE(main.Action(MainCommand::FacilityInfo)->isEnabled());
    // After closing the session the test refreshes the buttons, the status panel and the reminder
    // itself, then checks that each shows no facility.
    session.Close(true);
    main.SetButtons();
    main.UpdatePanel();
    main.CheckDoorsToProgram();
    EXPECT_EQ(main.StatusText(), "No Facility Open   ");
    EXPECT_FALSE(main.Flashing());
    EXPECT_FALSE(main.Action(MainCommand::FacilityInfo)->isEnabled());
}

TEST_F(frmMainTest, BackUpNowNamesTheCopyAndCloseFacilityCloses) {
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    main.Action(MainCommand::BackUpNow)->trigger();
    // The backup copy goes to the root folder, named after the facility with a .lld extension, and
    // the session stays open afterwards.
    const auto copy = root.Paths().Root() / "Site.lld";
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_TRUE(session.Connection().IsOpen());
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Backup Database",
                                                    "The facility was backed up to " +
                                                        copy.string()}));
    // The facility info lines must then list both the backup copy and the stored facility file.
    const auto info = FacilityInfoLines(facility, session.Connection());
    EXPECT_NE(std::find(info.begin(), info.end(), "Backup Copy: " + copy.string()), info.end());
    EXPECT_NE(std::find(info.begin(), info.end(),
                        "Stored File: " + root.Paths().StoredFacility("Site").string()),
              info.end());

    // Closing the facility asks one question, answered No here. AllAnswersUsed shows it was asked.
    ui.QueueAnswer(Answer::No);
    main.Action(MainCommand::CloseFacility)->trigger();
    EXPECT_FALSE(session.Connection().IsOpen());
    EXPECT_EQ(main.StatusText(), "No Facility Open   ");
    EXPECT_TRUE(ui.AllAnswersUsed());
}

// A setting changed from the command line while the program runs is seen without a restart.
TEST_F(frmMainTest, ASettingChangedElsewhereIsReadAgain) {
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    // A second facility object on the same paths and clock changes the setting, standing in for a
    // change made outside this window.
    clsFacility elsewhere{root.Paths(), clock};
    ASSERT_TRUE(ReadSettings(elsewhere, ui));
    ASSERT_EQ(ChangeSetting(elsewhere, ui, "TransferTool", "/bin/true"), "");
    // Polls up to 50 times. Each pass processes events for at most 100 ms and then sleeps 20 ms,
    // so the wait is about 6 seconds at most before the running facility must hold the new value.
    for (int wait = 0; wait < 50 && facility.TransferTool != "/bin/true"; ++wait) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(facility.TransferTool, "/bin/true");
}

TEST_F(frmMainTest, CancelAtTheBackupQuestionKeepsProgramAndFacilityOpen) {
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    main.show();
    // Cancel at the backup question aborts the close: close() returns false, and both the window
    // and the session stay open.
    ui.QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(session.Connection().IsOpen());
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Backup Database", "Backup database before closing?"}));
}

// A backup replaces the one before it, which only a manager may do: an operator is not asked.
TEST_F(frmMainTest, AnOperatorClosesWithoutTheBackupQuestion) {
    frmMain main(facility, session, SignedInOperator{"oper", 0}, ui);
    main.show();
    // An operator's close shows no backup question, yet the log still records the backup step with
    // its value.
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(session.Connection().IsOpen());
    for (const auto& shown : ui.shown()) EXPECT_NE(shown.title, "Backup Database");
    EXPECT_NE(Log().find("frmMain.QueryUnload: Backup Current DB = 7"), std::string::npos);
}

TEST_F(frmMainTest, NoToUnprogrammedDoorsKeepsEverythingOpenWithoutBackup) {
    AddDoorToProgram();
    // UseWarnings turns on the unprogrammed-doors question, which comes after the backup question.
    facility.UseWarnings = true;
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    main.show();
    ui.QueueAnswer(Answer::No);  // no backup
    ui.QueueAnswer(Answer::No);  // do not close
    // First round: No to the backup and No to closing with unprogrammed doors. The close is
    // refused, and the log records both steps.
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(session.Connection().IsOpen());
    EXPECT_EQ(ui.shown().back().title, "Doors Remain Unprogrammed");
    const std::string log = Log();
    EXPECT_NE(log.find("frmMain.QueryUnload: Backup Current DB = 7"), std::string::npos);
    EXPECT_NE(log.find("frmMain.ExitProcedure: Abort Close Application - Doors Require "
                       "Programming"),
              std::string::npos);

    // Second round: No to the backup, Yes to closing anyway. The session closes, the working copy
    // leaves the root, and the log records the database close.
    ui.QueueAnswer(Answer::No);
    ui.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(session.Connection().IsOpen());
    EXPECT_FALSE(std::filesystem::exists(root.path() / "Site.mdb"));
    EXPECT_NE(Log().find("frmMain.ExitProcedure: Call CloseDatabase"), std::string::npos);
}

TEST_F(frmMainTest, ACommandLineCallOnTheOpenFacilityIsRefusedAndTheWorkingCopyKept) {
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    // A known password lets the command-line program sign in through environment variables.
    // LockWaitSeconds set to 0 keeps the call from waiting on the open facility.
    AccountStore(facility.Paths().AccountStore()).SetPassword("manager", "Site2026");
    ASSERT_TRUE(ChangeSetting(facility, ui, "LockWaitSeconds", "0").empty());
    const auto working = root.path() / "Site.mdb";
    // The working copy's modification time is taken before the call. If it is unchanged
    // afterwards, the refused call wrote nothing to the copy.
    const auto before = std::filesystem::last_write_time(working);
    const std::string err = (root.path() / "err").string();
    const std::string command =
        "TESSERA_OPERATOR=manager TESSERA_PASSWORD=Site2026 '" + std::string(test::kCliProgram) +
        "' --root '" + root.path().string() +
        "' --facility Site person list </dev/null >/dev/null 2>'" + err + "'";
    // std::system runs the line through the shell with stderr sent to the err file. The process
    // must exit normally with status 1, and the file must name the facility as in use.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream message(err);
    std::stringstream text;
    text << message.rdbuf();
    EXPECT_NE(text.str().find("The facility \"Site\" is in use by "), std::string::npos)
        << text.str();
    EXPECT_EQ(std::filesystem::last_write_time(working), before);
    EXPECT_TRUE(session.Connection().IsOpen());
}

}  // namespace
}  // namespace tessera::gui

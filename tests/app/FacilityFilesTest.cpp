/*
 * Tests the life of facility files in a temporary root: creating, opening, closing and storing,
 * recovering after a crash, deleting, renaming and restoring. Each facility is kept closed as an
 * encrypted Facilities/<name>.lld file and is worked on as <name>.mdb in the root while open, and
 * the master file MastFac.mdf registers names and numbers. The fixture shares one facility,
 * connection and scripted UI with FacilityFiles. Tests queue an answer before each call that asks
 * a question, because ScriptedUi throws on a question with nothing queued; plain OK messages need
 * no answer.
 */
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestPaths.h"
#include "TestRoot.h"
#include "app/FacilityFiles.h"
#include "app/FacilitySettings.h"
#include "app/Installation.h"
#include "app/Startup.h"
#include "audit/AuditCollection.h"
#include "base/Ini.h"
#include "base/Settings.h"
#include "store/ExportedUserStore.h"
#include "store/PeopleStore.h"
#include "store/Schema.h"
#include "store/StoreFile.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

class FacilityFilesTest : public ::testing::Test {
protected:
    // Install prepares the root before its settings are read. A failed read is recorded but does
    // not stop the test.
    FacilityFilesTest() {
        Install(facility);
        EXPECT_TRUE(ReadSettings(facility, ui));
    }

    // The stored and working paths let tests check which copy exists after each step.
    std::filesystem::path Stored(const std::string& name) const {
        return root.path() / "Facilities" / (name + ".lld");
    }
    std::filesystem::path Working(const std::string& name) const {
        return root.path() / (name + ".mdb");
    }
    MasterFacilityFile Master() const { return MasterFacilityFile(root.path() / "MastFac.mdf"); }

    // ASSERT inside a void helper only leaves the helper: the test is marked failed but the caller
    // goes on.
    void CreateClosed(const std::string& name) {
        ASSERT_TRUE(files.CreateFacility(name));
        ASSERT_TRUE(files.CloseFacility(true));
    }
    // Writes through the fixture connection, so a facility must be open.
    void AddPerson(const std::string& last) {
        PersonRecord person;
        person.LastName = last;
        person.FirstName = "Pat";
        ASSERT_EQ(PeopleStore(connection).SavePerson(person), kSuccess);
    }
    std::int64_t People() {
        return connection.Database().execAndGet("SELECT COUNT(*) FROM tblUser").getInt64();
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& shown : ui.shown()) titles.push_back(shown.title);
        return titles;
    }

    // The members are built in declaration order, each from those above it: facility needs root
    // and clock, connection needs facility, and files needs all three.
    test::TestRoot root;
    // A fixed clock lets LastBackup be compared with clock.Now() exactly.
    FixedClock clock{ToOleDate({2026, 12, 12, 9, 0, 0})};
    clsFacility facility{root.Paths(), clock};
    clsDBConnection connection{facility};
    ScriptedUi ui;
    FacilityFiles files{facility, connection, ui};
};

TEST_F(FacilityFilesTest, DataSurvivesCloseAndOpenAndOnlyTheStoredFileRemains) {
    ASSERT_TRUE(files.CreateFacility("Main Office"));
    EXPECT_EQ(facility.FaciltyNumber, 1);
    EXPECT_EQ(facility.LastOpened, "Main Office");
    AddPerson("Lovelace");
    ASSERT_TRUE(files.CloseFacility(true));
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(Working("Main Office")));
    // The stored file is encrypted, so the last name never appears in its bytes.
    EXPECT_EQ(root.Read("Facilities/Main Office.lld").find("Lovelace"), std::string::npos);

    ASSERT_TRUE(files.Open("Main Office"));
    EXPECT_EQ(People(), 1);
    EXPECT_EQ(facility.FacilityName, "Main Office");
    // A clean reopen asks and tells nothing.
    EXPECT_TRUE(ui.shown().empty());
}

// A session that changed nothing leaves the stored file as it was (a full disk cannot touch it);
// a change made at once after the open, within the same clock tick, is still stored.
TEST_F(FacilityFilesTest, OnlyAChangedFacilityIsStoredAgain) {
    CreateClosed("Main Office");
    const std::string before = root.Read("Facilities/Main Office.lld");
    ASSERT_TRUE(files.Open("Main Office"));
    ASSERT_TRUE(files.CloseFacility(true));
    EXPECT_EQ(root.Read("Facilities/Main Office.lld"), before);
    EXPECT_FALSE(std::filesystem::exists(Working("Main Office")));
    // Written to but holding the same bytes, as after a commit that failed and was rolled back.
    ASSERT_TRUE(files.Open("Main Office"));
    // Moving the working copy's write time five seconds ahead mimics a write without a change; the
    // stored bytes still stay as they were.
    std::filesystem::last_write_time(
        Working("Main Office"),
        std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    ASSERT_TRUE(files.CloseFacility(true));
    EXPECT_EQ(root.Read("Facilities/Main Office.lld"), before);

    // A real change is stored, and a reopen reads it back.
    ASSERT_TRUE(files.Open("Main Office"));
    AddPerson("Lovelace");
    ASSERT_TRUE(files.CloseFacility(true));
    EXPECT_NE(root.Read("Facilities/Main Office.lld"), before);
    ASSERT_TRUE(files.Open("Main Office"));
    EXPECT_EQ(People(), 1);
}

// The three facilities get numbers 1 to 3. After Beta (2) is deleted, Delta gets 4, not 2.
TEST_F(FacilityFilesTest, NamesAreUniqueWithoutCaseAndNumbersNeverReused) {
    CreateClosed("Alpha");
    CreateClosed("Beta");
    CreateClosed("Gamma");
    EXPECT_FALSE(files.CreateFacility("ALPHA"));
    EXPECT_EQ(
        ui.shown().back(),
        (ScriptedUi::Shown{"Facility Creation Failed",
                           "Cannot add this facility. Duplicate facility names are not allowed."}));
    // Answers the delete confirmation.
    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(files.DeleteFacility("Beta"));
    EXPECT_FALSE(std::filesystem::exists(Stored("Beta")));
    ASSERT_TRUE(files.CreateFacility("Delta"));
    EXPECT_EQ(facility.FaciltyNumber, 4);

    // The '#' fails the name check, and the 260-character name fails the file-name check.
    EXPECT_FALSE(files.CreateFacility("a#b"));
    EXPECT_EQ(ui.shown().back().title, "Invalid Name");
    EXPECT_FALSE(files.CreateFacility(std::string(260, 'x')));
    EXPECT_EQ(ui.shown().back().title, "File Name Invalid");
}

// Each case rewrites the master's Main rows, then opens Alpha, which is number 1. A row matching
// name and number gives kMasterOk. A matching name with another number gives kMasterNameUsed, and
// another name with number 1 gives kMasterNumberUsed. No matching row gives kMasterNotRegistered.
// Whatever the result, no working copy is left and the stored file remains.
TEST_F(FacilityFilesTest, TheMasterCheckRefusesMismatchesAndKeepsTheStoredFile) {
    CreateClosed("Alpha");  // number 1
    struct Case {
        std::vector<std::pair<std::string, int>> mainRows;
        int code;
    };
    const Case cases[] = {
        {{{"Alpha", 1}}, kMasterOk},        {{{"Alpha", 2}}, kMasterNameUsed},
        {{{"Beta", 1}}, kMasterNumberUsed}, {{{"Beta", 2}}, kMasterNotRegistered},
        {{}, kMasterNotRegistered},
    };
    for (const auto& c : cases) {
        {
            // The inner scope closes the master connection before OpenFacility reads the file.
            auto master = OpenStoreFile(root.path() / "MastFac.mdf");
            master->exec("DELETE FROM Main");
            for (const auto& [name, number] : c.mainRows) {
                SQLite::Statement insert(
                    *master, "INSERT INTO Main (FacilityNumber, FacilityName) VALUES (?, ?)");
                insert.bind(1, number);
                insert.bind(2, name);
                insert.exec();
            }
        }
        EXPECT_EQ(files.OpenFacility("Alpha", true), c.code);
        // Only a successful check leaves the facility open.
        EXPECT_EQ(connection.IsOpen(), c.code == kMasterOk);
        if (c.code == kMasterOk) {
            ASSERT_TRUE(files.CloseFacility(true));
        }
        EXPECT_FALSE(std::filesystem::exists(Working("Alpha")));
        EXPECT_TRUE(std::filesystem::exists(Stored("Alpha")));
    }
    // A missing master file is reported with its own code and message.
    std::filesystem::remove(root.path() / "MastFac.mdf");
    EXPECT_EQ(files.OpenFacility("Alpha", true), kMasterFileMissing);
    files.ShowOpenResult(kMasterFileMissing);
    EXPECT_EQ(
        ui.shown().back(),
        (ScriptedUi::Shown{
            "Operation Canceled",
            "The Master Facility File 'MastFac.mdf' is missing. It should be in the application folder. "}));
}

// Closing only the connection mimics a crash: the working copy stays in the root. Yes reopens that
// copy with its unsaved person, Cancel opens nothing and keeps the copy, and No opens the last
// stored version.
TEST_F(FacilityFilesTest, AWorkingCopyLeftByACrashIsOfferedForRecovery) {
    CreateClosed("Site");
    ASSERT_TRUE(files.Open("Site"));
    AddPerson("Unsaved");
    connection.CloseConnection();  // the program ends without closing the facility

    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(People(), 1);
    connection.CloseConnection();

    ui.QueueAnswer(Answer::Cancel);
    EXPECT_EQ(files.OpenFacility("Site", true), kMasterCancelled);
    EXPECT_TRUE(std::filesystem::exists(Working("Site")));

    ui.QueueAnswer(Answer::No);
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(People(), 0);  // the last properly closed version
    // The first message is the recovery question asked before the Yes answer.
    EXPECT_EQ(ui.shown()[0].text.rfind(
                  "Site was not closed properly after the last time it was opened.", 0),
              0u);
    connection.CloseConnection();

    // With the stored file gone, the working copy opens with only a notice; no answer is queued,
    // so a question would have thrown.
    std::filesystem::remove(Stored("Site"));
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(
        ui.shown().back().text,
        "Site is missing but an temporary copy of this facility was found. This could be because it was not "
        "closed correctly the last time it was used.  The temporary copy will be opened now.");
}

// A writer killed inside a transaction leaves its rollback journal beside the working copy;
// refusing that copy must not roll the journal into the stored facility decrypted in its place.
TEST_F(FacilityFilesTest, RefusingACopyLeftMidTransactionOpensTheStoredFacilityWhole) {
    // Fifty people are stored. Another 3000 rows go only into the working copy, so that copy and
    // the stored file differ page by page.
    CreateClosed("Site");
    ASSERT_TRUE(files.Open("Site"));
    for (int i = 0; i < 50; ++i) AddPerson("Stored" + std::to_string(i));
    ASSERT_TRUE(files.CloseFacility(true));
    ASSERT_TRUE(files.Open("Site"));
    // Committed to the working copy only: the journal's pages are of this copy, not the stored.
    connection.Database().exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO tblUser (LastName, FirstName) SELECT 'Unsaved' || i, 'Y' FROM n");
    connection.CloseConnection();
    // The child spills a half-done transaction into the working copy and ends through _exit, which
    // skips destructors, so neither a commit nor a rollback runs. This leaves a hot journal beside
    // the copy. The parent waits for it and checks that the journal exists.
    const pid_t writer = fork();
    if (writer == 0) {  // dies with its transaction half written, as under SIGKILL
        auto db = OpenStoreFile(Working("Site"));
        db->exec("PRAGMA cache_size = 1");  // the changed pages reach the file
        db->exec("BEGIN");
        db->exec("DELETE FROM tblUser");
        db->exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO tblUser (LastName, FirstName) SELECT 'Lost' || i, 'X' FROM n");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(std::filesystem::exists(Working("Site").string() + "-journal"));

    // Refusing the copy must give the intact stored facility: integrity ok and exactly the 50
    // stored people.
    ui.QueueAnswer(Answer::No);
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(connection.Database().execAndGet("PRAGMA integrity_check").getString(), "ok");
    EXPECT_EQ(People(), 50);
}

// A crash after a collection leaves its events only in the working copy: refusing that copy
// must not lose them, so their files wait aside until the facility is stored.
TEST_F(FacilityFilesTest, CollectedAuditFilesWaitAsideUntilTheFacilityIsStored) {
    facility.ExportSetting = 3;  // the root's Export folder
    const std::string file = "00100100.A07";
    const auto exported = root.path() / "Export" / file;
    const auto aside = root.path() / "Export" / "Collected" / "001" / file;
    const auto audits = [&] {
        return connection.Database().execAndGet("SELECT COUNT(*) FROM Audits").getInt64();
    };
    ASSERT_TRUE(files.CreateFacility("Site"));
    // Stores an exported-user entry and closes, so the stored facility holds it before the audit
    // file appears.
    ASSERT_EQ(
        ExportedUserStore(connection)
            .SaveExportedUserEntry("00100100.D07", ToOleDate({2005, 3, 4, 10, 15, 0}), "T;Kim;"),
        kSuccess);
    ASSERT_TRUE(files.CloseFacility(true));
    ASSERT_TRUE(files.Open("Site"));
    root.Write("Export/" + file,
               "Audit Trail   03/04/2005 10:15:00\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n"
               "0001User# 1                             10:15:30 AM 03/04/2005\r\n");
    const std::string contents = root.Read("Export/" + file);
    // Collecting stores one audit and moves the export file into the Collected folder.
    CollectAudits(connection, ui);
    EXPECT_EQ(audits(), 1);
    EXPECT_FALSE(std::filesystem::exists(exported));
    EXPECT_TRUE(std::filesystem::exists(aside));
    connection.CloseConnection();  // the program ends without storing the facility

    // Refusing the working copy drops that audit and moves the file back to Export with the same
    // bytes, so a second collection finds it again.
    ui.QueueAnswer(Answer::No);
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(audits(), 0);
    EXPECT_FALSE(std::filesystem::exists(aside));
    EXPECT_EQ(root.Read("Export/" + file), contents);
    CollectAudits(connection, ui);
    EXPECT_EQ(audits(), 1);
    connection.CloseConnection();

    // Accepting the working copy keeps the audit and leaves the file aside.
    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(audits(), 1);
    EXPECT_TRUE(std::filesystem::exists(aside));
    EXPECT_FALSE(std::filesystem::exists(exported));

    // Storing the facility discards the file aside and leaves its folder empty.
    ASSERT_TRUE(files.CloseFacility(true));
    EXPECT_FALSE(std::filesystem::exists(aside));
    EXPECT_FALSE(std::filesystem::exists(exported));
    EXPECT_TRUE(std::filesystem::is_empty(aside.parent_path()));
}

TEST_F(FacilityFilesTest, AWrongKeyLeavesTheStoredFileAndSaysSo) {
    CreateClosed("Site");
    const std::string stored = root.Read("Facilities/Site.lld");
    // Replacing the key in the settings file makes the stored file undecryptable.
    INI(facility.Paths().SettingsFile()).KeySave("other", "Settings", "EncryptionKey");
    EXPECT_FALSE(files.Open("Site"));
    // Two messages follow, with no working copy left and the stored bytes untouched.
    EXPECT_EQ(Titles(),
              (std::vector<std::string>{"Unable to Open File", "Error Opening Facility"}));
    EXPECT_EQ(ui.shown()[0].text,
              "Unable to Decrypt " + Stored("Site").string() + " (wrong key or damaged file)");
    EXPECT_EQ(root.Read("Facilities/Site.lld"), stored);
    EXPECT_FALSE(std::filesystem::exists(Working("Site")));
}

// The missing backup folder raises a plain message and then a folder prompt. A queued nullopt
// cancels that prompt, so the backup is skipped and logged, but the facility is still stored.
TEST_F(FacilityFilesTest, TheBackupLocationLoopOffersAFolderAndNeverLosesTheFacility) {
    ASSERT_TRUE(files.CreateFacility("Site"));
    facility.BackupLocation = (root.path() / "gone").string();
    ui.QueueInput(std::nullopt);
    ASSERT_TRUE(files.CloseFacility(false));
    EXPECT_EQ(Titles(),
              (std::vector<std::string>{"Invalid Path Setting", "Select New Backup Location"}));
    EXPECT_TRUE(std::filesystem::exists(Stored("Site")));
    EXPECT_NE(root.Read("LogFiles/" + facility.LogFileName)
                  .find("modMain.CloseDatabase: Backup Location Empty - Skip Backup"),
              std::string::npos);

    ASSERT_TRUE(files.Open("Site"));
    const auto backups = root.path() / "backups";
    std::filesystem::create_directory(backups);
    // Choosing an existing folder writes the backup there, saves the new location to Tesdat.ini
    // and records the clock's moment as LastBackup.
    ui.QueueInput(backups.string());
    ASSERT_TRUE(files.CloseFacility(false));
    EXPECT_TRUE(std::filesystem::exists(backups / "Site.lld"));
    EXPECT_EQ(facility.BackupLocation, backups.string());
    EXPECT_NE(root.Read("Tesdat.ini").find("BackupLocation=" + backups.string()),
              std::string::npos);
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(facility.LastBackup, clock.Now());
}

// The threshold is strict: 2000000 bytes does not recommend compaction, and 2000001 does.
TEST_F(FacilityFilesTest, CompactionIsOfferedAboveTwoMillionReclaimableBytes) {
    EXPECT_FALSE(CompactionRecommended(2000000));
    EXPECT_TRUE(CompactionRecommended(2000001));

    ASSERT_TRUE(files.CreateFacility("Site"));
    // Thirty thousand audits with 80-character names, then deleted, leave more than two million
    // reclaimable bytes.
    connection.Database().exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
        "INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) SELECT i, 'A', printf('%080d', i), i FROM n");
    connection.Database().exec("DELETE FROM Audits");
    ASSERT_GT(files.ReclaimableBytes(), 2000000);
    ASSERT_TRUE(files.CloseFacility(true));
    // Answers the compaction question on the next open; afterwards nothing is reclaimable and the
    // facility is open.
    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(ui.shown().back().title, "Database Fragmented");
    EXPECT_EQ(files.ReclaimableBytes(), 0);
    EXPECT_TRUE(connection.IsOpen());
}

TEST_F(FacilityFilesTest, TooManyAuditsAreOfferedForPurging) {
    ASSERT_TRUE(files.CreateFacility("Site"));
    connection.Database().exec(
        "INSERT INTO Audits (AuDoorNumber, AuName, AuDate) VALUES (1, 'a', 1), (1, 'b', 2), (1, 'c', 3)");
    // Three audits against a maximum of two raise the purge question on the next open; after Yes,
    // one audit remains.
    facility.AuditQtyMax = 2;
    ASSERT_TRUE(files.CloseFacility(true));
    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(ui.shown().back().title, "Audit Quantity Exceeds 'Max Audits' Setting");
    EXPECT_EQ(connection.Database().execAndGet("SELECT COUNT(*) FROM Audits").getInt(), 1);
}

// A face with nobody to ask gives the open's answers ahead: nothing is asked, and what was
// not done is told.
TEST_F(FacilityFilesTest, AnswersGivenAheadDecideTheOpenQuestionsWithoutAsking) {
    // In the two opens, the first entry decides the recovery question and the second the audit
    // purge; the third is false both times. No answers are queued, so any question would have
    // thrown.
    files.AnswersAhead = {true, false, false};
    ASSERT_TRUE(files.CreateFacility("Site"));
    connection.Database().exec(
        "INSERT INTO Audits (AuDoorNumber, AuName, AuDate) VALUES (1, 'a', 1), (1, 'b', 2), (1, 'c', 3)");
    ASSERT_TRUE(files.CloseFacility(true));
    ASSERT_TRUE(files.Open("Site"));
    AddPerson("Unsaved");
    connection.CloseConnection();  // the program ends without closing the facility

    facility.AuditQtyMax = 2;
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(People(), 1);
    EXPECT_EQ(connection.Database().execAndGet("SELECT COUNT(*) FROM Audits").getInt(), 3);
    // Only notices are shown: which copy was opened, and that the audit maximum is exceeded
    // without a purge.
    EXPECT_EQ(
        ui.shown(),
        (std::vector<ScriptedUi::Shown>{
            {"",
             "Site was not closed properly the last time it was opened: its temporary facility file, which may hold newer data, was opened."},
            {"Audit Quantity Exceeds 'Max Audits' Setting",
             "The quantity of stored audits is greater than the 'Max Audits' system setting."}}));
    connection.CloseConnection();

    // Here the stored version opens, and the purge leaves one audit.
    files.AnswersAhead = {false, true, false};
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(People(), 0);  // the last properly closed version
    EXPECT_EQ(connection.Database().execAndGet("SELECT COUNT(*) FROM Audits").getInt(), 1);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

// Switching to another facility offers the backup after changes only.
TEST_F(FacilityFilesTest, ChangesSinceTheOpenOfferTheBackupWhenAnotherFacilityOpens) {
    // Switching between unchanged facilities shows nothing.
    CreateClosed("Alpha");
    CreateClosed("Beta");
    ASSERT_TRUE(files.Open("Alpha"));
    ASSERT_TRUE(files.Open("Beta"));
    EXPECT_TRUE(ui.shown().empty());

    AddPerson("Changed");
    // Compacting reopens the connection; the change made before it must still count.
    ASSERT_TRUE(files.Compact());  // a reopened connection still counts what came before
    ui.QueueAnswer(Answer::No);    // no backup copy
    ui.QueueAnswer(Answer::Yes);   // overwrite the stored file
    // Two questions, backup and then verify save, come in that order and match the two queued
    // answers.
    ASSERT_TRUE(files.Open("Alpha"));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Backup Facility", "Verify Save"}));
    // After a switch, the new facility starts unchanged, and reopening Beta shows the stored
    // person with no further message.
    EXPECT_FALSE(files.DataChanged());
    ASSERT_TRUE(files.Open("Beta"));
    EXPECT_EQ(People(), 1);
    EXPECT_EQ(ui.shown().size(), 2u);
}

// Blanks around a name are dropped on create and on rename, and the stored file and master entry
// use the trimmed name.
TEST_F(FacilityFilesTest, FacilityNamesLoseTheBlanksAroundThem) {
    ASSERT_TRUE(files.CreateFacility(" Spaced "));
    EXPECT_EQ(facility.FacilityName, "Spaced");
    ASSERT_TRUE(files.RenameFacility("  Renamed\t"));
    EXPECT_EQ(facility.FacilityName, "Renamed");
    ASSERT_TRUE(files.CloseFacility(true));
    EXPECT_TRUE(std::filesystem::exists(Stored("Renamed")));
    EXPECT_EQ(Master().Facilities()[0].name, "Renamed");
}

// The program settings window drops the blanks around the Tarnex programming key.
TEST_F(FacilityFilesTest, TheTarnexProgrammingKeyLosesTheBlanksAroundIt) {
    ASSERT_TRUE(files.CreateFacility("Site"));
    // The empty result comes with the trimmed key stored on the facility.
    EXPECT_EQ(ChangeFacilitySetting(facility, connection, ui, "TarnexProgKey", " 1234 "), "");
    EXPECT_EQ(facility.TarnexProgKey, "1234");
}

TEST_F(FacilityFilesTest, DeleteTakesTheRegisteredSpellingAndRefusesUnknownNames) {
    CreateClosed("Third");
    // An unknown name is refused with a message and no question.
    EXPECT_FALSE(files.DeleteFacility("Nope"));
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Delete Facility", "There is no facility by that name: Nope"}));
    ui.QueueAnswer(Answer::Yes);
    // The lower-case name finds the registered Third, whose spelling appears in the confirmation.
    // The master ends empty, and the name can be created again.
    ASSERT_TRUE(files.DeleteFacility("third"));
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Delete Facility",
                                 "Delete the facility Third? Are you sure?  Once a facility is "
                                 "deleted it cannot be undone."}));
    EXPECT_FALSE(std::filesystem::exists(Stored("Third")));
    EXPECT_TRUE(Master().Facilities().empty());
    ASSERT_TRUE(files.CreateFacility("Third"));
}

TEST_F(FacilityFilesTest, RestoreUnderARegisteredNameTakesTheNamesNumber) {
    CreateClosed("Alpha");  // number 1
    CreateClosed("Beta");   // number 2
    {
        auto master = OpenStoreFile(root.path() / "MastFac.mdf");
        // Tarnex rows for home databases 1 and 2, so the test can check which rows the restore
        // keeps.
        master->exec("INSERT INTO TarnexIDs (HomeDB, HomeDoorID) VALUES (1, 5), (2, 6)");
    }
    // Beta's file (number 2) restored as alpha, in another letter case.
    const auto elsewhere = root.path() / "alpha.lld";
    // Beta's stored file is restored under the name alpha. The queued Yes and OK answer the
    // restore question and the overwrite question.
    std::filesystem::copy_file(Stored("Beta"), elsewhere);
    ui.QueueAnswer(Answer::Yes);
    ui.QueueAnswer(Answer::OK);  // overwrite Alpha's stored file
    ASSERT_TRUE(files.RestoreBackup(elsewhere));
    // The restored facility takes the registered spelling and number 1. Tarnex rows of home 1 are
    // gone, home 2 remains, no alpha.lld is added, and two facilities stay registered.
    EXPECT_EQ(facility.FacilityName, "Alpha");
    EXPECT_EQ(facility.FaciltyNumber, 1);
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(Stored("alpha")));
    auto master = OpenStoreFile(root.path() / "MastFac.mdf");
    EXPECT_EQ(master->execAndGet("SELECT GROUP_CONCAT(HomeDB) FROM TarnexIDs").getString(), "2");
    EXPECT_EQ(Master().Facilities().size(), 2u);
}

// Renaming moves the stored file and the master entry while keeping the data. A name that matches
// another facility in any letter case is refused.
TEST_F(FacilityFilesTest, RenameMovesEveryPartOfTheFacility) {
    ASSERT_TRUE(files.CreateFacility("Old Name"));
    AddPerson("Keeps");
    ASSERT_TRUE(files.RenameFacility("New Name"));
    EXPECT_EQ(facility.FacilityName, "New Name");
    EXPECT_EQ(People(), 1);
    EXPECT_FALSE(std::filesystem::exists(Stored("Old Name")));
    EXPECT_TRUE(Master().Contains("New Name"));
    EXPECT_FALSE(Master().Contains("Old Name"));

    ASSERT_TRUE(files.CloseFacility(true));
    CreateClosed("Other");
    ASSERT_TRUE(files.Open("New Name"));
    EXPECT_FALSE(files.RenameFacility("OTHER"));
    EXPECT_EQ(ui.shown().back().title, "Facility Already Exists");
}

// A backup whose name is not registered is restored under its file name, registered, and given a
// new number.
TEST_F(FacilityFilesTest, RestoreTakesTheFileNameAndRefusesWhatIsNotAFacility) {
    CreateClosed("Site");
    const auto elsewhere = root.path() / "Copy of Site.lld";
    std::filesystem::copy_file(Stored("Site"), elsewhere);
    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(files.RestoreBackup(elsewhere));
    EXPECT_EQ(facility.FacilityName, "Copy of Site");
    EXPECT_TRUE(Master().Contains("Copy of Site"));
    EXPECT_EQ(ui.shown().back().title, "Critical Information");
    // Beside the original, the copy has a number of its own, so their door files never meet.
    EXPECT_EQ(facility.FaciltyNumber, 2);
    const auto facilities = Master().Facilities();
    EXPECT_NE(facilities[0].number, facilities[1].number);
    ASSERT_TRUE(files.CloseFacility(true));

    // A file inside the Facilities folder cannot be restored.
    ui.QueueAnswer(Answer::Yes);
    EXPECT_FALSE(files.RestoreBackup(Stored("Site")));
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Move File To Restore",
                                                    "Cannot restore files in facilities folder"}));

    // A file that is not a stored facility is refused, and no working copy is left behind.
    const auto junk = root.Write("junk.lld", "not a stored facility");
    ui.QueueAnswer(Answer::Yes);
    EXPECT_FALSE(files.RestoreBackup(junk));
    EXPECT_EQ(ui.shown().back().title, "Unable to Open Selected File");
    EXPECT_FALSE(std::filesystem::exists(Working("junk")));
}

TEST_F(FacilityFilesTest, DeleteRemovesProgramFilesAndTheLastOpenedName) {
    CreateClosed("Site");  // number 1
    root.Write("Export/00100100.D07", "door file");
    root.Write("Export/00100100.U07", "its user list");
    root.Write("Export/00200100.D07", "another facility's");
    root.Write("Export/notes.txt", "kept");
    // Answering No keeps everything; Yes deletes the facility.
    ui.QueueAnswer(Answer::No);
    EXPECT_FALSE(files.DeleteFacility("Site"));
    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(files.DeleteFacility("Site"));
    // Only the two program files named for this facility go; the other facility's file and the
    // unrelated notes stay.
    EXPECT_FALSE(std::filesystem::exists(root.path() / "Export/00100100.D07"));
    EXPECT_FALSE(std::filesystem::exists(root.path() / "Export/00100100.U07"));
    EXPECT_TRUE(std::filesystem::exists(root.path() / "Export/00200100.D07"));
    EXPECT_TRUE(std::filesystem::exists(root.path() / "Export/notes.txt"));
    EXPECT_EQ(facility.LastOpened, "");
    // The settings file, with CRLF line ends, then holds an empty LastOpened.
    EXPECT_NE(root.Read("Tesdat.ini").find("LastOpened=\r\n"), std::string::npos);
    EXPECT_TRUE(Master().Facilities().empty());
}

TEST_F(FacilityFilesTest, AnOlderFacilityIsUpgradedOnOpenAndTheSafetyCopyRemoved) {
    // The old database is placed as the working copy and registered as number 7 before the open.
    std::filesystem::copy_file(std::string(test::kTestDataFolder) + "/store/old-facility.mdb",
                               Working("OldSite"));
    Master().Add("OldSite", 7);
    ASSERT_EQ(files.OpenFacility("OldSite", false), kMasterOk);
    // After the open, no table needs an upgrade, the safety copy in Tempbackup is gone, and the
    // one stored person is kept.
    EXPECT_FALSE(FacilityTableNeedsUpgrade(connection.Database()));
    EXPECT_FALSE(std::filesystem::exists(root.path() / "Tempbackup" / "OldSite.mdb"));
    EXPECT_EQ(People(), 1);
}

TEST_F(FacilityFilesTest, AfterSignInTheLastFacilityOpensUnlessTheStartUpWindowIsWanted) {
    CreateClosed("Site");
    // With these flags, sign-in goes to the start-up window and opens nothing.
    EXPECT_EQ(AfterSignIn(facility, files, ui, false, true), AfterSignInStep::ShowStartUpWindow);
    EXPECT_FALSE(connection.IsOpen());

    // With both flags false, the last facility opens, the main window follows, and both steps are
    // logged.
    EXPECT_EQ(AfterSignIn(facility, files, ui, false, false), AfterSignInStep::ShowMainWindow);
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_EQ(facility.FacilityName, "Site");
    const std::string log = root.Read("LogFiles/" + facility.LogFileName);
    EXPECT_NE(log.find("Start Getting Facility Settings\n"), std::string::npos);
    EXPECT_NE(log.find("Unloading Login Form\n"), std::string::npos);
    ASSERT_TRUE(files.CloseFacility(true));

    // With the first flag set, the start-up window follows, LastOpened is empty, and the removed
    // Reports folder is created again.
    std::filesystem::remove_all(root.path() / "Reports");
    EXPECT_EQ(AfterSignIn(facility, files, ui, true, false), AfterSignInStep::ShowStartUpWindow);
    EXPECT_EQ(facility.LastOpened, "");
    EXPECT_TRUE(std::filesystem::is_directory(root.path() / "Reports"));
}

}  // namespace
}  // namespace tessera

// Work on the set of stored facilities killed at each of its steps is finished by the next
// program that starts, and a backup that fails keeps the previous one.
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "app/EncryptionKeyChange.h"
#include "app/FacilityFiles.h"
#include "app/FacilityRename.h"
#include "app/Installation.h"
#include "app/Startup.h"
#include "base/Ini.h"
#include "base/Settings.h"
#include "platform/FileEncryption.h"
#include "store/FacilityRow.h"
#include "store/PeopleStore.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

class InterruptedWorkTest : public ::testing::Test {
protected:
    InterruptedWorkTest() {
        Install(facility);
        EXPECT_TRUE(ReadSettings(facility, ui));
    }

    fs::path Stored(const std::string& name) const {
        return root.path() / "Facilities" / (name + ".lld");
    }
    // A facility stored with one person in it.
    void CreateWithPerson(const std::string& name) {
        ASSERT_TRUE(files.CreateFacility(name));
        PersonRecord person;
        person.LastName = "Keeps";
        person.FirstName = "Pat";
        ASSERT_EQ(PeopleStore(connection).SavePerson(person), kSuccess);
        ASSERT_TRUE(files.CloseFacility(true));
    }
    std::int64_t People() {
        return connection.Database().execAndGet("SELECT COUNT(*) FROM tblUser").getInt64();
    }
    // What a killed program leaves: its connection gone, its locks let go; then the next one
    // starts on the root.
    void KillAndStartAgain() {
        connection.CloseConnection();
        ASSERT_NE(StartUp(root.Paths(), clock, ui), nullptr);
        ASSERT_TRUE(ReadSettings(facility, ui));
    }
    std::vector<fs::path> FilesIn(const fs::path& folder) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    test::TestRoot root;
    FixedClock clock{ToOleDate({2026, 12, 12, 9, 0, 0})};
    clsFacility facility{root.Paths(), clock};
    clsDBConnection connection{facility};
    ScriptedUi ui;
    FacilityFiles files{facility, connection, ui};
};

// The copies under the new key replace the stored files once the settings file names the new
// key, and are thrown away before: either way every facility opens with the key it names, and
// no plain copy is left.
TEST_F(InterruptedWorkTest, AKilledKeyChangeEndsOnTheKeyTheSettingsName) {
    CreateWithPerson("North");
    CreateWithPerson("South");
    const std::string oldKey = facility.EncryptionKey;
    for (const bool settingChanged : {false, true}) {
        SCOPED_TRACE(settingChanged ? "after the setting changed" : "before the setting changed");
        const std::string newKey = settingChanged ? "Second2026" : "Never2026";
        const std::string heldKey = settingChanged ? newKey : facility.EncryptionKey;
        for (const char* name : {"North", "South"})
            ReEncryptFile(Stored(name), Stored(name).string() + ".rekey", facility.EncryptionKey,
                          newKey);
        root.Write("Facilities/South.lld.rekey.partial", "half written");
        root.Write("North.rekey.mdb", "a plain copy of an earlier version");
        if (settingChanged) {
            INI(root.Paths().SettingsFile()).KeySave(newKey, "Settings", "EncryptionKey");
            // Killed after the first copy had replaced its stored file.
            fs::rename(Stored("North").string() + ".rekey", Stored("North"));
        }
        KillAndStartAgain();
        EXPECT_EQ(FilesIn(root.path() / "Facilities"),
                  (std::vector<fs::path>{Stored("North"), Stored("South")}));
        EXPECT_FALSE(fs::exists(root.path() / "North.rekey.mdb"));
        for (const char* name : {"North", "South"}) {
            EXPECT_NO_THROW(DigestOfStoredFile(Stored(name), heldKey)) << name;
            ASSERT_TRUE(files.Open(name));
            EXPECT_EQ(People(), 1);
            ASSERT_TRUE(files.CloseFacility(true));
        }
    }
    EXPECT_NE(oldKey, facility.EncryptionKey);
}

// A facility created by a program that read the settings before another changed the key is
// stored under the key the settings name now.
TEST_F(InterruptedWorkTest, AFacilityCreatedAfterAKeyChangeElsewhereTakesTheNewKey) {
    INI(root.Paths().SettingsFile()).KeySave("Changed2026", "Settings", "EncryptionKey");
    CreateWithPerson("Late");
    EXPECT_NO_THROW(DigestOfStoredFile(Stored("Late"), "Changed2026"));
}

// Killed after each step of a rename, the facility opens under the new name with its data,
// the master facility file and the facility opened last say the new name, and the journal is
// gone.
TEST_F(InterruptedWorkTest, AKilledRenameIsFinishedAtTheNextStart) {
    enum Step { Journal, Row, Closed, StoredMoved, Registered };
    for (const Step done : {Journal, Row, Closed, StoredMoved, Registered}) {
        SCOPED_TRACE(done);
        const std::string oldName = "Old " + std::to_string(done);
        const std::string newName = "New " + std::to_string(done);
        CreateWithPerson(oldName);
        ASSERT_TRUE(files.Open(oldName));
        BeginRename(root.Paths(), oldName, newName);
        if (done >= Row) {
            ASSERT_EQ(RenameFacility(facility, newName), kSuccess);
        }
        if (done >= Closed) {
            ASSERT_TRUE(files.CloseFacility(true));
        }
        if (done >= StoredMoved) fs::rename(Stored(oldName), Stored(newName));
        if (done >= Registered)
            MasterFacilityFile(root.Paths().MasterFacilityFile()).Rename(oldName, newName);
        KillAndStartAgain();
        EXPECT_FALSE(RenameInterrupted(root.Paths()));
        EXPECT_EQ(facility.LastOpened, newName);
        const MasterFacilityFile master(root.Paths().MasterFacilityFile());
        EXPECT_TRUE(master.Contains(newName));
        EXPECT_FALSE(master.Contains(oldName));
        EXPECT_FALSE(fs::exists(Stored(oldName)));
        // A working copy left by the kill is offered for recovery under the new name; refused
        // (after the first step) or kept (after the second), the facility opens.
        if (done < Closed) ui.QueueAnswer(done == Journal ? Answer::No : Answer::Yes);
        ASSERT_TRUE(files.Open(newName));
        EXPECT_EQ(facility.FacilityName, newName);
        EXPECT_EQ(People(), 1);
        ASSERT_TRUE(files.CloseFacility(true));
    }
}

TEST_F(InterruptedWorkTest, AFailedBackupKeepsThePreviousOneAndItsDate) {
    CreateWithPerson("Site");
    const fs::path backups = root.path() / "backups";
    fs::create_directories(backups / "Site.lld" / "in the way");
    facility.BackupLocation = backups.string();
    ASSERT_TRUE(files.Open("Site"));
    const OleDate before = facility.LastBackup;
    EXPECT_FALSE(files.CloseFacility(false));
    EXPECT_EQ(ui.shown().back().title, "Unknown Problem");
    EXPECT_EQ(ui.shown().back().text.rfind("Backup failed, You may want to backup the file " +
                                               Stored("Site").string() +
                                               " manually until the problem is resolved (",
                                           0),
              0u);
    EXPECT_EQ(facility.LastBackup, before);
    EXPECT_EQ(FilesIn(backups), (std::vector<fs::path>{backups / "Site.lld"}));
    EXPECT_FALSE(fs::exists(root.path() / "Site.mdb"));
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(facility.LastBackup, before);
    EXPECT_EQ(People(), 1);

    fs::remove_all(backups / "Site.lld");
    ASSERT_TRUE(files.CloseFacility(false));
    EXPECT_EQ(DigestOfStoredFile(backups / "Site.lld", facility.EncryptionKey),
              DigestOfStoredFile(Stored("Site"), facility.EncryptionKey));
    ASSERT_TRUE(files.Open("Site"));
    EXPECT_EQ(facility.LastBackup, clock.Now());
}

}  // namespace
}  // namespace tessera

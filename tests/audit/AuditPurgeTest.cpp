/*
 * Checks that purging audits leaves half the AuditQtyMax setting, rounded down as 25 keeps 12, and
 * writes the removed rows, oldest first, to a text file under OldAudits. When no file name is
 * free, it checks that the purge changes nothing. Each test fills the Audits table through the
 * store fixture and calls PurgeAudits. It then reads back the row count, the saved file and what
 * the scripted interface showed.
 */
#include "audit/AuditPurge.h"
#include "store/StoreFixture.h"

namespace tessera {
namespace {

class AuditPurgeTest : public test::StoreFixture {
protected:
    void AddAudits(int count, int door = 1) {
        SQLite::Statement insert(
            db(),
            "INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) VALUES (?, 'N', ?, ?)");
        for (int i = 1; i <= count; ++i) {
            insert.bind(1, door);
            insert.bind(2, "Person " + std::to_string(i));
            // Dates are OLE day counts, so i / 1440.0 adds i minutes: row i is stamped i minutes
            // after midnight, and Person 1 sits at 12:01 AM.
            insert.bind(3, ToOleDate(2026, 1, 1) + i / 1440.0);
            insert.exec();
            insert.reset();
        }
    }
    std::int64_t Audits() { return Count("SELECT COUNT(*) FROM Audits"); }
    std::filesystem::path Folder() const { return root.path() / "OldAudits" / "Main Office"; }
};

TEST_F(AuditPurgeTest, KeepsHalfTheMaximumAndSavesTheOldestLines) {
    AddDoor("Lobby");
    facility.AuditQtyMax = 1000;
    AddAudits(450);
    ASSERT_EQ(PurgeAudits(facility, connection, ui), kSuccess);
    EXPECT_EQ(Audits(), 450);  // fewer than the setting: nothing to do

    // With 1200 rows, the oldest 700 fall at minutes 1 to 350 on both doors. That leaves minutes
    // 351 to 450 of door 1 and 351 to 750 of door 99, 500 rows in all.
    AddAudits(750, 99);  // a door that does not exist
    ASSERT_EQ(PurgeAudits(facility, connection, ui), kSuccess);
    EXPECT_EQ(Audits(), 500);
    const std::string saved = root.Read("OldAudits/Main Office/121226.txt");
    // Door 1 is written by its door name, while door 99, which has no door record, is written by
    // its number, as checked two lines below.
    EXPECT_EQ(saved.substr(0, saved.find("\r\n") + 2), "Lobby;N;Person 1;1/1/2026 12:01:00 AM\r\n");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 700);
    EXPECT_NE(saved.find("99;N;Person 1;1/1/2026 12:01:00 AM\r\n"), std::string::npos);
    // The lowest kept date is minute 351, so the comparison is true and the query yields 1.
    EXPECT_EQ(Count("SELECT MIN(AuDate) > " + std::to_string(ToOleDate(2026, 1, 1) + 250 / 1440.0) +
                    " FROM Audits"),
              1);
}

// Events of one second at the cut: the rows saved are exactly the rows that go.
TEST_F(AuditPurgeTest, EventsOfTheSameSecondAtTheCutAreSavedExactlyWhenPurged) {
    // All six rows share one moment, so the cut falls inside the tie. The expected file holds the
    // first three names in name order, and the rows left are exactly the other three.
    facility.AuditQtyMax = 6;  // keeps 3
    for (const char* name : {"Zed", "Amy", "Max", "Bob", "Lee", "Kim"}) {
        Exec(std::string("INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) VALUES "
                         "(7, 'N', '") +
             name + "', 46023.5)");
    }
    ASSERT_EQ(PurgeAudits(facility, connection, ui), kSuccess);
    EXPECT_EQ(root.Read("OldAudits/Main Office/121226.txt"),
              "7;N;Amy;1/1/2026 12:00:00 PM\r\n7;N;Bob;1/1/2026 12:00:00 PM\r\n"
              "7;N;Kim;1/1/2026 12:00:00 PM\r\n");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Audits WHERE AuName IN ('Lee', 'Max', 'Zed')"), 3);
    EXPECT_EQ(Audits(), 3);
}

TEST_F(AuditPurgeTest, LaterPurgesOfTheDayTakeTheNextLetterUntilNoneIsLeft) {
    facility.AuditQtyMax = 25;  // keeps 12
    // Each round adds 20 rows to the 12 left by the last, and each later purge on the same day
    // takes the next letter after the plain name.
    for (const char* expected : {"121226.txt", "121226A.txt", "121226B.txt"}) {
        AddAudits(20);
        ASSERT_EQ(PurgeAudits(facility, connection, ui), kSuccess);
        EXPECT_TRUE(std::filesystem::exists(Folder() / expected)) << expected;
        EXPECT_EQ(Audits(), 12);
    }
    // Every name from C to Z is now taken, so the next purge finds no free name.
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        const std::string name = std::string("121226") + letter + ".txt";
        root.Write("OldAudits/Main Office/" + name, "");
    }
    AddAudits(20);
    // The purge still returns kSuccess, but it keeps all 32 rows and shows the message checked
    // below.
    ASSERT_EQ(PurgeAudits(facility, connection, ui), kSuccess);
    EXPECT_EQ(Audits(), 32);  // nothing deleted
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Existing Files Found in OldAudits Folder",
                                                    "Unable to save purged audits"}));
}

TEST_F(AuditPurgeTest, WithoutSavingTheOldestRowsSimplyGo) {
    facility.SavePurgedAudits = false;
    facility.AuditQtyMax = 10;
    AddAudits(15);
    ASSERT_EQ(PurgeAudits(facility, connection, ui), kSuccess);
    EXPECT_EQ(Audits(), 5);
    // With saving off, no OldAudits folder is made, and the newest row, Person 15, is among the
    // five kept.
    EXPECT_FALSE(std::filesystem::exists(root.path() / "OldAudits"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Audits WHERE AuName = 'Person 15'"), 1);
}

TEST_F(AuditPurgeTest, PurgeNowAsksBeforeTheSettingsAreSaved) {
    for (const Answer answer : {Answer::OK, Answer::Cancel}) {
        ui.QueueAnswer(answer);
        // AgreeToSaveBeforePurge returns true only for an OK answer, and the same prompt is shown
        // for both answers.
        EXPECT_EQ(AgreeToSaveBeforePurge(ui), answer == Answer::OK);
        EXPECT_EQ(ui.shown().back(),
                  (ScriptedUi::Shown{"Purge Audits",
                                     "Setting changes will be saved before purging. Continue?"}));
    }
}

}  // namespace
}  // namespace tessera

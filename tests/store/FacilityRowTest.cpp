/*
 * Tests the facility-row functions on a store built by StoreFixture. ReadFacilitySettings fills
 * the fixture's facility from the one Facility row, puts defaults in place of NULL columns and
 * writes some of them back. When the table does not hold exactly one row, it closes the connection
 * instead. SaveFacilitySettings writes the record back and marks doors when TarnexProgKey changes,
 * while a reader answers the UseTarnex conversion prompts through the scripted ui. Expected
 * LastModified values are compared with the fixture's clock.Now().
 */
#include "StoreFixture.h"
#include "store/FacilityRow.h"

namespace tessera {
namespace {

class FacilityRowTest : public test::StoreFixture {
protected:
    // Every test reads through the fixture's shared facility, connection and ui, so answers queued
    // on ui and the messages it records carry across several Read calls in one test.
    bool Read() { return ReadFacilitySettings(facility, connection, ui); }
};

TEST_F(FacilityRowTest, NullColumnsReadAsTheirDefaultsAndTheRowIsWrittenBack) {
    // Nulls these columns so the expectations below check the reader's fallbacks; FacilityName and
    // FaciltyNumber are left alone and still come from the seed.
    Exec(
        "UPDATE Facility SET CardMask = NULL, NoAutoDigits = NULL, ExpDateRelUnit = NULL, ExpDateRelQty = NULL, "
        "ExpDateFixed = NULL, ActDateFixed = NULL, AuditsToSave = NULL, UseVantor = NULL, PGQMPassword = NULL, "
        "VTRSiteCode = NULL, UseDST = NULL");
    ASSERT_TRUE(Read());
    EXPECT_EQ(facility.FacilityName, "Main Office");
    EXPECT_EQ(facility.FaciltyNumber, 3);
    // The seeded LastBackup is already NULL, so it reads as 0.0 without being nulled here.
    EXPECT_EQ(facility.LastBackup, 0.0);
    EXPECT_EQ(facility.CardMask, "1111111111111111000000000000000000000");
    // AutoRepl is also NULL in the seed; it reads as "0", and the query below shows it is stored
    // back as "0".
    EXPECT_EQ(facility.CardMaskAutoRepl, "0");
    EXPECT_EQ(facility.AutoPinGenerationDigits, 6);
    EXPECT_EQ(facility.ExpirationDateRelUnit, kUnitYears);
    EXPECT_EQ(facility.ExpirationDateRelQty, 2);
    EXPECT_EQ(facility.ActivationDateRelQty, 0);  // stored 0 stays 0
    EXPECT_EQ(facility.ExpirationDateFixed, ToOleDate(2026, 12, 14));
    EXPECT_EQ(facility.ActivationDateFixed, ToOleDate(2026, 12, 12));
    // A NULL UseDST reads as enabled, while a NULL UseVantor stays an empty optional rather than
    // taking a value.
    EXPECT_TRUE(facility.DayLightSavingsTimeEnabled);
    EXPECT_FALSE(facility.UseVantor.has_value());
    EXPECT_EQ(facility.PGQMPassword, "");
    EXPECT_EQ(facility.AuditsToSave, kDefaultAuditsToSave);
    EXPECT_TRUE(facility.DisableLNL);
    EXPECT_EQ(facility.TimeZoneQty, 8);
    // Reads the row again after Read returns, to confirm these four defaults reached the table and
    // not only the record; the unit read as kUnitYears is stored as 3.
    SQLite::Statement row(db(),
                          "SELECT AuditsToSave, CardMask, ExpDateRelUnit, AutoRepl FROM Facility");
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getString(), kDefaultAuditsToSave);
    EXPECT_EQ(row.getColumn(1).getString(), kDefaultCardMask);
    EXPECT_EQ(row.getColumn(2).getInt(), 3);
    EXPECT_EQ(row.getColumn(3).getString(), "0");
    EXPECT_EQ(Count("SELECT PGQMPassword IS NULL FROM Facility"), 1);  // the column refuses ""
}

TEST_F(FacilityRowTest, ATableWithoutExactlyOneRowClosesTheFacility) {
    // With two rows in the table, Read returns false, shows one message and closes the connection.
    Exec("INSERT INTO Facility (FacilityName, AutoRepl) VALUES ('second', '0')");
    EXPECT_FALSE(Read());
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                              {"Closing Facility",
                               "An error occured while getting information from facility table"}}));
    EXPECT_FALSE(connection.IsOpen());
}

TEST_F(FacilityRowTest, NegativeRelativeValuesLeaveTheStoredOnesAlone) {
    ASSERT_TRUE(Read());
    // A relative value is written only when it is not negative: the quantity 5 reaches
    // ExpDateRelQty, while the unit -1 leaves ActDateRelUnit at 0.
    facility.ExpirationDateRelQty = 5;
    facility.ActivationDateRelUnit = -1;
    facility.UseQUIP = true;
    ASSERT_EQ(SaveFacilitySettings(facility, connection, ui), kSuccess);
    EXPECT_EQ(Count("SELECT ExpDateRelQty FROM Facility"), 5);
    EXPECT_EQ(Count("SELECT ActDateRelUnit FROM Facility"), 0);
    // A true boolean is stored as -1, not 1.
    EXPECT_EQ(Count("SELECT UseQUIP FROM Facility"), -1);
}

TEST_F(FacilityRowTest, ANewTarnexKeyKeepsTheOldOneAndMarksTarnexDoors) {
    const std::int32_t tarnex = AddDoor("Vault", 2);
    const std::int32_t other = AddDoor("Lobby", 1);
    ASSERT_TRUE(Read());
    // Clears every door's LastModified after Read, so only marks made by the save below are seen.
    Exec("UPDATE Door SET LastModified = 0");
    // Changing the key makes the save copy the previous key into TarnexProgKeyOld and stamp
    // clock.Now() on the type 2 door only; the type 1 door stays at 0.
    facility.TarnexProgKey = "1234567890ABCDEF";
    ASSERT_EQ(SaveFacilitySettings(facility, connection, ui), kSuccess);
    EXPECT_EQ(
        Count(
            "SELECT TarnexProgKeyOld = '0000000000000000' AND TarnexProgKey = '1234567890ABCDEF' FROM Facility"),
        1);
    EXPECT_EQ(
        ScalarDouble("SELECT LastModified FROM Door WHERE DoorNumber = " + std::to_string(tarnex)),
        clock.Now());
    EXPECT_EQ(
        ScalarDouble("SELECT LastModified FROM Door WHERE DoorNumber = " + std::to_string(other)),
        0.0);

    // A second save with the key unchanged leaves both the doors and TarnexProgKeyOld as they
    // were, so marking happens only on a change.
    Exec("UPDATE Door SET LastModified = 0");
    ASSERT_EQ(SaveFacilitySettings(facility, connection, ui), kSuccess);  // unchanged key
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE LastModified <> 0"), 0);
    EXPECT_EQ(Count("SELECT TarnexProgKeyOld = '0000000000000000' FROM Facility"), 1);
}

TEST_F(FacilityRowTest, TheTarnexConversionIsAskedUntilAcceptedAndConvertsEverything) {
    // Sets up a type 2 door supporting credential type 4, a type 4 credential with an access right
    // there, and a type 1 credential, so that each deletion and the door rewrite can be seen.
    const std::int32_t vault = AddDoor("Vault", 2);
    Exec("UPDATE Door SET CredentialSupport = 4 WHERE DoorNumber = " + std::to_string(vault));
    Exec(
        "INSERT INTO Credential (CredName, CredOwnersUID, CredType) VALUES ('key', 1, 4), ('pin', 1, 1)");
    Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (" +
         std::to_string(vault) + ", 1, 1)");
    Exec("UPDATE Facility SET UseTarnex = -1");

    // Declining leaves UseTarnex set and the type 4 credential in place, and the question is asked
    // again on the next Read.
    ui.QueueAnswer(Answer::No);
    ASSERT_TRUE(Read());
    EXPECT_TRUE(facility.UseTarnex);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential WHERE CredType = 4"), 1);

    // Accepting clears UseTarnex, sets UseiButton and UseQUIP, and sets ExportSetting to 3. It
    // deletes type 4 credentials with their access rights and rewrites the door to type 9,
    // CredentialSupport 2 and capacity 1000.
    ui.QueueAnswer(Answer::Yes);  // convert
    ui.QueueAnswer(Answer::Yes);  // a QUIP programmer is used; the names allow it
    ASSERT_TRUE(Read());
    EXPECT_FALSE(facility.UseTarnex);
    EXPECT_TRUE(facility.UseiButton);
    EXPECT_TRUE(facility.UseQUIP);
    EXPECT_EQ(facility.ExportSetting, 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential WHERE CredType = 4"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 0);
    SQLite::Statement door(
        db(), "SELECT Type, CredentialSupport, PropertyString, UserCapacity FROM Door");
    ASSERT_TRUE(door.executeStep());
    EXPECT_EQ(door.getColumn(0).getInt(), 9);
    EXPECT_EQ(door.getColumn(1).getInt(), 2);
    EXPECT_EQ(door.getColumn(2).getString(), "1000 0 0");
    EXPECT_EQ(door.getColumn(3).getInt(), 1000);
    // ui.shown() accumulates across the test: entry 0 is the prompt from the declined Read, and
    // entry 2 is the question asked after the second prompt.
    EXPECT_EQ(ui.shown()[0].title, "Corvane Electronic Programmable Deadbolt Conversion");
    EXPECT_EQ(ui.shown()[2], (ScriptedUi::Shown{"", "Are you using a QUIP Programmer?"}));

    // With UseTarnex now clear, Read asks nothing, so this queued answer is never used.
    ui.QueueAnswer(Answer::No);  // no question about the conversion any more
    ASSERT_TRUE(Read());
    EXPECT_FALSE(ui.AllAnswersUsed());
}

TEST_F(FacilityRowTest, DoorNamesTheProgrammerCannotTakeKeepTheQuipOff) {
    // "Room 101" differs from the accepted "Room101" only by its space and is listed as invalid;
    // the two lobby names differ only in case and are listed as duplicates.
    AddDoor("Room 101", 1);
    AddDoor("NorthWingLobby", 1);
    AddDoor("southwinglobby", 1);
    Exec("UPDATE Facility SET UseTarnex = -1");
    ui.QueueAnswer(Answer::Yes);
    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(Read());
    EXPECT_FALSE(facility.UseQUIP);
    // The answer was yes but the names were refused, so UseQUIP stays off and ExportSetting is 1
    // instead of 3.
    EXPECT_EQ(facility.ExportSetting, 1);
    const auto& shown = ui.shown();
    // The five messages are the two prompts, the duplicate list, the invalid list and the closing
    // refusal; each name in a list is followed by CRLF.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[2].text, "NorthWingLobby\r\nsouthwinglobby\r\n");
    EXPECT_EQ(shown[3].text, "Room 101\r\n");
    EXPECT_EQ(
        shown[4].text,
        "A QUIP Programmer can not be used at this time.\r\nPlease change Duplicate and/or Invalid Door Names.");
}

TEST_F(FacilityRowTest, TheQuipCheckPassesUniqueNamesItCanStore) {
    AddDoor("Lobby", 1);
    AddDoor("Room101", 1);
    // A passing check shows nothing; adding "lobby" beside "Lobby" makes the same call fail, so
    // names are compared without regard to case.
    EXPECT_TRUE(QuipDoorNamesAllowed(connection, ui));
    EXPECT_TRUE(ui.shown().empty());
    AddDoor("lobby", 1);
    EXPECT_FALSE(QuipDoorNamesAllowed(connection, ui));
    EXPECT_EQ(ui.shown().front().title, "Duplicate Door Names");
}

TEST_F(FacilityRowTest, BackupDateAndNameAreStoredThroughTheirOwnConnection) {
    // Neither call takes the connection, yet the new values are read back through the fixture's
    // database, and SetBackupDate also updates the record in memory.
    ASSERT_EQ(SetBackupDate(facility, 46000.5), kSuccess);
    EXPECT_EQ(facility.LastBackup, 46000.5);
    EXPECT_EQ(ScalarDouble("SELECT LastBackup FROM Facility"), 46000.5);
    ASSERT_EQ(RenameFacility(facility, "Renamed"), kSuccess);
    EXPECT_EQ(Count("SELECT FacilityName = 'Renamed' FROM Facility"), 1);
}

}  // namespace
}  // namespace tessera

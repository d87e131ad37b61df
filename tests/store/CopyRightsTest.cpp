#include "CredentialFixture.h"

namespace tessera {
namespace {

using Lines = std::vector<std::string>;

class CopyRightsTest : public test::CredentialFixture {
protected:
    // A fixed clock makes every modified date this moment, so changed and unchanged doors can be
    // told apart.
    CopyRightsTest() { clock.Set(ToOleDate({2026, 12, 13, 9, 0, 0})); }

    Lines RightsOf(std::int32_t door) {
        SQLite::Statement query(db(),
                                "SELECT CredNumber || ':' || TZInfo FROM Access "
                                "WHERE DoorNumber = ? ORDER BY CredNumber");
        query.bind(1, door);
        Lines rights;
        while (query.executeStep()) rights.push_back(query.getColumn(0).getString());
        return rights;
    }

    OleDate Modified(std::int32_t door) {
        OleDate date = 0;
        EXPECT_EQ(doorStore.GetDoorLastModifiedDate(door, date), kSuccess);
        return date;
    }

    // Writes the row straight to the table, past the store's checks, leaving the other columns to
    // their defaults.
    void InsertRight(std::int32_t door, std::int32_t credential) {
        Exec("INSERT INTO Access (DoorNumber, CredNumber) VALUES (" + std::to_string(door) + ", " +
             std::to_string(credential) + ")");
    }
};

TEST_F(CopyRightsTest, ByDoorCopiesWhatEachTargetTakesAndLogsEveryStep) {
    // AddTypedDoor takes name, lock type, credential support and user capacity; support 9 lets the
    // source hold both Ann's type 8 card and Bob's type 1 PIN.
    const std::int32_t source = AddTypedDoor("Src", kQMLock, 9, 10);
    const std::int32_t twin = AddTypedDoor("Twin", kQMLock, 9, 2);
    const std::int32_t vault = AddTypedDoor("Vault", kTarnexLock, 8, 63);
    const CredentialRecord ann = SaveCredential(AddPerson("Avery", "Ann"), 8, "0000000000000001");
    const CredentialRecord bob = SaveCredential(AddPerson("Baker", "Bob"), 1, "1234");
    const CredentialRecord cy = SaveCredential(AddPerson("Cole", "Cy"), 8, "0000000000000003", 2);
    const CredentialRecord dee = SaveCredential(AddPerson("Dunn", "Dee"), 8, "0000000000000004");
    ASSERT_EQ(Grant(source, ann.ID, "10100000"), kSuccess);
    ASSERT_EQ(Grant(source, bob.ID), kSuccess);
    ASSERT_EQ(Grant(source, cy.ID), kSuccess);
    ASSERT_EQ(Grant(twin, dee.ID), kSuccess);
    Exec("UPDATE Door SET UserCapacity = 50");  // refreshed from the property strings

    // The source and the repeated twin are dropped, leaving doors 2 and 3; their own rights are
    // cleared first, so Dee loses the twin.
    ASSERT_EQ(rightStore.CopyRightsByDoor(source, {twin, source, vault, twin}), kSuccess);

    EXPECT_EQ(RightsOf(source), (Lines{"1:10100000", "2:10000000", "3:10000000"}));
    // The twin holds two rights, so Cy, third in line, is refused.
    EXPECT_EQ(RightsOf(twin), (Lines{"1:10100000", "2:10000000"}));
    // The vault's support 8 does not cover Bob's type 1 PIN and its function support 1 does not
    // cover Cy's function 2, so only Ann is copied, keeping her time zones.
    EXPECT_EQ(RightsOf(vault), (Lines{"1:10100000"}));
    EXPECT_EQ(Modified(twin), clock.Now());
    EXPECT_EQ(Modified(vault), clock.Now());
    EXPECT_NE(Modified(source), clock.Now());
    // The capacity set to 50 above is read again for each target, so the vault's is back to 63.
    EXPECT_EQ(Count("SELECT UserCapacity FROM Door WHERE DoorNumber = 3"), 63);
    // Targets are listed by position after the source and duplicates are removed; each target then
    // gets its support line, then each source right is tried against it.
    EXPECT_EQ(LogMessages(),
              (Lines{
                  "<<<<< BEGIN Copy Access Rights by Door <<<<<",
                  "  Source Door = #1",
                  "  Target Doors = ",
                  "    #0 = 2",
                  "    #1 = 3",
                  "2 Total Target Doors",
                  "  Update Programming Status for 2 Target Doors",
                  "  Clear Access Rights for 2 Target Doors",
                  "  Source Door #1: Function Support = 1023; Credential Support = 9; Type = 1",
                  "  Retrieve Credential Support for Target Doors",
                  "    Target Door #2 (Twin): Credential Support = 9; Function Support = 1023; "
                  "Type = 1; User Capacity = 2",
                  "    Target Door #3 (Vault): Credential Support = 8; Function Support = 1; "
                  "Type = 2; User Capacity = 63",
                  "3 Access Records Found for Source Door #1",
                  "    Source Credential #1 (Avery, Ann): Type = 8; Function = 1; Time Zones = "
                  "10100000",
                  "    Source Credential #2 (Baker, Bob): Type = 1; Function = 1; Time Zones = "
                  "10000000",
                  "    Source Credential #3 (Cole, Cy): Type = 8; Function = 2; Time Zones = "
                  "10000000",
                  "  BEGIN Copy of Access Rights",
                  "    Target Door #2 (Twin) Capacity Exceeded = NOT Added",
                  "2 Access Rights Added for Door #2 (Twin)",
                  "  *** Source and Target Credential Type Mismatch Type = 2 Credential Support = "
                  "8 Function Support = 1",
                  "    Target Door #3 (Vault) Credential Support Not Compatible: Credential #2 "
                  "(Baker, Bob) NOT Added",
                  "    Target Door #3 (Vault) Function Support Not Compatible: Credential #3 "
                  "(Cole, Cy) NOT Added",
                  "1 Access Rights Added for Door #3 (Vault)",
                  "2 Target Doors Processed",
                  "  *** 1 Target Doors Did NOT Match the Source Type & Function & Some Access "
                  "Rights Were Not Added",
                  "    Door #3 (Vault)",
              }));
}

TEST_F(CopyRightsTest, AFailedCopyChangesNothing) {
    const std::int32_t source = AddTypedDoor("Src", kQMLock, 8, 10);
    const std::int32_t target = AddTypedDoor("Twin", kQMLock, 8, 10);
    const CredentialRecord ann = SaveCredential(AddPerson("Avery", "Ann"), 8, "0000000000000001");
    const CredentialRecord bob = SaveCredential(AddPerson("Baker", "Bob"), 8, "0000000000000002");
    ASSERT_EQ(Grant(source, ann.ID), kSuccess);
    ASSERT_EQ(Grant(target, bob.ID), kSuccess);
    Exec("UPDATE Door SET UserCapacity = 50");
    // The trigger aborts every insert into Access, so each copy fails at its first added right.
    Exec("CREATE TRIGGER Refuse BEFORE INSERT ON Access BEGIN SELECT RAISE(ABORT, 'full'); END");

    const Status byDoor = rightStore.CopyRightsByDoor(source, {target});
    EXPECT_GT(byDoor, 0);
    EXPECT_GT(rightStore.CopyRightsByCredential(ann.ID, {bob.ID}), 0);

    // The failed copy is undone: the target keeps Bob's right and its modified date, and the
    // capacities stay at 50.
    EXPECT_EQ(RightsOf(target), (Lines{"2:10000000"}));
    EXPECT_NE(Modified(target), clock.Now());
    EXPECT_EQ(Count("SELECT MIN(UserCapacity) FROM Door"), 50);
    const Lines log = LogMessages();
    // The log names the returned error number and the trigger's message.
    EXPECT_NE(
        std::find(log.begin(), log.end(),
                  "clsDBConnection.CopyRightsByDoor: Error #" + std::to_string(byDoor) + " = full"),
        log.end());
    // Nothing from the failed attempt lingers, so a retry fails the same way; a closed connection
    // gives errNotOpen.
    EXPECT_EQ(rightStore.CopyRightsByDoor(source, {target}), byDoor);
    connection.CloseConnection();
    EXPECT_EQ(rightStore.CopyRightsByDoor(source, {target}), errNotOpen);
}

TEST_F(CopyRightsTest, ByCredentialSkipsIncompatibleAndFullDoorsAndKeepsMechanicalRights) {
    const std::int32_t cards = AddTypedDoor("Cards", kQMLock, 8, 10);
    // Both accepts cards and PINs but holds only one right.
    const std::int32_t both = AddTypedDoor("Both", kQMLock, 9, 1);
    const std::int32_t key = AddTypedDoor("Key", kMechanical, 64, 0);
    const std::int32_t old = AddTypedDoor("Old", kQMLock, 1, 10);
    const CredentialRecord ann = SaveCredential(AddPerson("Avery", "Ann"), 8, "0000000000000001");
    const CredentialRecord pin = SaveCredential(AddPerson("Baker", "Bob"), 1, "1234");
    const CredentialRecord cy = SaveCredential(AddPerson("Cole", "Cy"), 8, "0000000000000003");
    ASSERT_EQ(Grant(cards, ann.ID, "11000000"), kSuccess);
    ASSERT_EQ(Grant(both, ann.ID), kSuccess);
    ASSERT_EQ(Grant(old, pin.ID), kSuccess);
    // The mechanical door's rights are written directly, bypassing the store.
    InsertRight(key, ann.ID);
    InsertRight(key, pin.ID);

    // Ann as her own target is dropped and credential 99 does not exist, leaving Bob's PIN and
    // Cy's card; the mechanical Key door is left out of the source rights.
    ASSERT_EQ(rightStore.CopyRightsByCredential(ann.ID, {pin.ID, cy.ID, 99, ann.ID}), kSuccess);

    // Cards takes Cy with Ann's time zones, but not Bob, whose type 1 PIN its support 8 does not
    // cover.
    EXPECT_EQ(RightsOf(cards), (Lines{"1:11000000", "3:11000000"}));
    // Both already holds Ann's one right, so neither target fits.
    EXPECT_EQ(RightsOf(both), (Lines{"1:10000000"}));
    EXPECT_EQ(RightsOf(key), (Lines{"1:1000000000000000", "2:1000000000000000"}));
    // Bob's right on Old is cleared before copying and nothing replaces it, since Cards refuses
    // PINs and Both is full.
    EXPECT_TRUE(RightsOf(old).empty());
    // The new row records the owner of the target credential as its user number.
    EXPECT_EQ(Count("SELECT UserNumber FROM Access WHERE CredNumber = 3"), cy.OwnerId);
    for (const std::int32_t door : {cards, old}) {
        // Cards gained a right and Old lost one, so each is marked modified and not programmed.
        EXPECT_EQ(Modified(door), clock.Now());
        EXPECT_EQ(Count("SELECT Programmed FROM Door WHERE DoorNumber = " + std::to_string(door)),
                  0);
    }
    // Both ends unchanged, so its date stays.
    EXPECT_NE(Modified(both), clock.Now());
    // The capacity refusal appears once per target credential, and the closing summary names both
    // the mismatched credential and the full door with its capacity and count.
    EXPECT_EQ(LogMessages(),
              (Lines{
                  ">>>>> START Copy Access Rights By Credential <<<<<",
                  "  Source Credential = #1",
                  "  Target Credentials: ",
                  "    #0 = 2",
                  "    #1 = 3",
                  "    #2 = 99",
                  "2 Total Source Door Rights (Mechanical Doors Filtered Out)",
                  "    Source Item #0: Door #1 (Cards); Credential Support = 8; Function Support = "
                  "1023",
                  "    Source Item #1: Door #2 (Both); Credential Support = 9; Function Support = "
                  "1023",
                  "    Target Credential #0: Credentual #2 (Baker, Bob); Credential Type = 1; "
                  "Function Type = 1",
                  "    Target Credential #1: Credentual #3 (Cole, Cy); Credential Type = 8; "
                  "Function Type = 1",
                  "  Credential #99 NOT Found",
                  "  Skip Door #3 (Key) = Mechanical",
                  "  BEGIN Access Rights Assignment",
                  "  *** Source & Target Function/Credential Mismatch",
                  "    Source Credential #1; Type = 8;Function = 1",
                  "  Target Credential Type Incompatible With Door #1 - Rights Not Copied",
                  "    Target Door #2 (Both) Capacity Exceeded - Rights Not Copied",
                  "    Target Door #2 (Both) Capacity Exceeded - Rights Not Copied",
                  "<<<<< END Copy Access Rights By Credential <<<<<",
                  "  *** 1 Target Credentials Did NOT Match the Source Type & Function & Some "
                  "Access Rights Were Not Added",
                  "    Credential #2: Type = 1; Function = 1",
                  "  *** 1 Target Doors Did NOT Match the Source Type & Function & Some Access "
                  "Rights Were Not Added",
                  "    Door #2; Capacity = 1; Access Count = 1",
              }));
}

TEST_F(CopyRightsTest, ByCredentialWithoutTargetsFoundStopsEarly) {
    const CredentialRecord ann = SaveCredential(AddPerson("Avery", "Ann"), 8, "0000000000000001");
    // When no target credential exists, the copy logs that, ends early and still returns kSuccess.
    ASSERT_EQ(rightStore.CopyRightsByCredential(ann.ID, {77}), kSuccess);
    const Lines log = LogMessages();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Lines(log.end() - 3, log.end()),
              (Lines{"  Credential #77 NOT Found", "  No Credentials Found",
                     "<<<<< END Copy Access Rights By Credential <<<<<"}));
}

}  // namespace
}  // namespace tessera

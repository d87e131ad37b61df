/*
 * Tests the access-right rules on a store fixture: whether rights can be assigned at all, which
 * credential and door pairs are accepted, how far time-zone strings may go for each lock type, and
 * how deleting and copying behave. The helper class builds owners, lock doors and credentials, and
 * reads back the TZInfo string of one Access row. Each test calls the rule functions with the
 * fixture's connection and a scripted UI, then checks the rows and the messages shown. Any answer
 * a call will ask for must be queued on the UI before that call.
 */
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "catalog/FunctionTypes.h"
#include "model/AccessRightsRules.h"
#include "store/StoreFixture.h"

namespace tessera {
namespace {

class AccessRightsRulesTest : public test::StoreFixture {
protected:
    // Makes each CredValue unique by appending the current row count ('v0', then 'v1', ...). It
    // returns the highest CredUID as the new row's id. The default owner 1 is the person AddOwner
    // inserts first.
    std::int32_t AddCredential(std::int32_t type, std::int32_t owner = 1,
                               std::int32_t function = kFnNormal) {
        Exec(
            "INSERT INTO Credential (CredName, CredOwnersUID, CredType, CredValue, CredFunction) VALUES ('c', " +
            std::to_string(owner) + ", " + std::to_string(type) + ", 'v" +
            std::to_string(Count("SELECT COUNT(*) FROM Credential")) + "', " +
            std::to_string(function) + ")");
        // Count yields a 64-bit value, so the id is narrowed back to the 32-bit type the rule
        // functions take.
        return static_cast<std::int32_t>(Count("SELECT max(CredUID) FROM Credential"));
    }
    // A door with its lock type's defaults, capacity and accepted credential types included.
    std::int32_t AddLockDoor(const std::string& name, std::int32_t type = kQMLock) {
        DoorLockFields fields;
        // The lock type fills in the defaults, capacity and credential support that the door
        // record then copies.
        GiveDoorLockType(fields, type, true, clsDeviceTypes(), facility);
        DeviceRecord door;
        door.Name = name;
        door.DevType = fields.Type;
        door.PropertyString = fields.PropertyString;
        door.CredentialSupport = fields.CredentialSupport;
        door.UserCapacity = fields.UserCapacity;
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. The id is read after SaveDevice has assigned it.
        EXPECT_EQ(doorStore.SaveDevice(door), kSuccess);
        return door.ID;
    }
    void AddOwner() {
        Exec("INSERT INTO tblUser (FirstName, LastName) VALUES ('Ada', 'Lovelace')");
    }
    // An empty string means no Access row exists for the pair, which the copy test relies on to
    // show that a right was removed.
    std::string Zones(std::int32_t credential, std::int32_t door) {
        SQLite::Statement query(
            db(), "SELECT TZInfo FROM Access WHERE CredNumber = ? AND DoorNumber = ?");
        query.bind(1, credential);
        query.bind(2, door);
        return query.executeStep() ? query.getColumn(0).getString() : "";
    }
};

// With an empty store the check fails and points the user elsewhere. One owner, one door and one
// owned credential are enough for it to pass.
TEST_F(AccessRightsRulesTest, RightsNeedADoorAndAnOwnedCredential) {
    EXPECT_FALSE(CheckRightsCanBeAssigned(connection, ui));
    EXPECT_EQ(ui.shown().back().title, "Go to Door or Users to Assign Access Rights");
    AddOwner();
    AddLockDoor("Lobby");
    AddCredential(1);
    EXPECT_TRUE(CheckRightsCanBeAssigned(connection, ui));
}

// Two credentials on two doors would make four rights. Small holds only one user, so three are
// added and one error message is shown. A new right gets "10000000", which sets only the first
// time zone, and the owner's UserNumber. The door is stamped with the fixture clock.
TEST_F(AccessRightsRulesTest, NewRightsGetTimeZoneOneAndFullDoorsAreReported) {
    AddOwner();
    const std::int32_t lobby = AddLockDoor("Lobby");
    const std::int32_t small = AddLockDoor("Small");
    // Capacity is lowered after the door is saved, so the lock type's default no longer applies.
    Exec("UPDATE Door SET UserCapacity = 1 WHERE DoorNumber = " + std::to_string(small));
    const std::int32_t pin = AddCredential(1);
    const std::int32_t card = AddCredential(8);
    EXPECT_EQ(AddAccessRights({pin, card}, {lobby, small}, connection, ui), 3);
    EXPECT_EQ(Zones(pin, lobby), "10000000");
    EXPECT_EQ(Count("SELECT UserNumber FROM Access WHERE CredNumber = " + std::to_string(pin) +
                    " LIMIT 1"),
              1);
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Error Saving Access Right",
                                 "Unable to Add Some of the Selected Access Rights"}));
    EXPECT_EQ(
        ScalarDouble("SELECT LastModified FROM Door WHERE DoorNumber = " + std::to_string(lobby)),
        clock.Now());
}

// Each refused pair gets its own reason line, in input order: a type the door rejects, a function
// it rejects, a stock credential (owner 0), and an id with no row. Nothing is added, so the door's
// LastModified stays 0.
TEST_F(AccessRightsRulesTest, ARightNeedsAHeldCredentialThatTheDoorAccepts) {
    AddOwner();
    const std::int32_t vault = AddLockDoor("Vault", kTarnexLock);
    const std::int32_t pin = AddCredential(kCredPIN);
    const std::int32_t toggleKey = AddCredential(kCredTarnex, 1, kFnToggle);
    const std::int32_t stockKey = AddCredential(kCredTarnex, 0);
    EXPECT_EQ(AddAccessRights({pin, toggleKey, stockKey, 99999}, {vault}, connection, ui), 0);
    EXPECT_EQ(
        ui.shown().back(),
        (ScriptedUi::Shown{"Access Rights Not Allowed",
                           "These access rights were not added:\r\n"
                           "Door Vault does not accept PIN credentials (credential 1).\r\n"
                           "Door Vault does not accept the function Toggle (credential 2).\r\n"
                           "No person holds credential number 3.\r\n"
                           "No person holds credential number 99999."}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 0);
    EXPECT_EQ(ScalarDouble("SELECT LastModified FROM Door"), 0);

    // The store itself keeps out a right of a credential that does not exist.
    clsAccessRight ghost;
    ghost.CredID = 99999;
    ghost.doorID = vault;
    ghost.timeZone = "10000000";
    // SaveAccessRight checks on its own that the credential exists and returns errNotFound, not
    // just the rule layer.
    EXPECT_EQ(rightStore.SaveAccessRight(ghost), errNotFound);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 0);
}

TEST_F(AccessRightsRulesTest, TimeZonesStayWithinWhatTheLockOffers) {
    AddOwner();
    const clsDeviceTypes types;
    const std::int32_t lobby = AddLockDoor("Lobby", kQMLock);
    const std::int32_t closet = AddLockDoor("Closet", kMechanical);
    const std::int32_t pin = AddCredential(1);
    const std::int32_t key = AddCredential(64);
    AddAccessRights({pin}, {lobby}, connection, ui);
    // Mechanical rights follow from matching keyways, not from a grant.
    Exec("INSERT INTO Access (DoorNumber, CredNumber, TZInfo) VALUES (" + std::to_string(closet) +
         ", " + std::to_string(key) + ", '10000000')");

    ASSERT_EQ(SetRightTimeZones(pin, lobby, "10100000", connection, ui), kSuccess);
    EXPECT_EQ(Zones(pin, lobby), "10100000");
    // All zeros is not stored as given; the right falls back to "10000000".
    ASSERT_EQ(SetRightTimeZones(pin, lobby, "00000000", connection, ui), kSuccess);
    EXPECT_EQ(Zones(pin, lobby), "10000000");
    std::string tooMany(8, '0');
    // Sets max + 1 leading ones. For example, a max of 3 gives "11110000". The check only runs
    // when the max is below 8, since eight characters could not exceed it.
    for (int i = 0; i <= types.GetMaxTimeZonesPerAccess(kQMLock) && i < 8; ++i) tooMany[i] = '1';
    if (types.GetMaxTimeZonesPerAccess(kQMLock) < 8) {
        EXPECT_EQ(SetRightTimeZones(pin, lobby, tooMany, connection, ui), 0);
    }
    // Neither time zones, deletion nor copying edit the rights of a mechanical lock.
    const std::size_t shownBefore = ui.shown().size();
    EXPECT_EQ(SetRightTimeZones(key, closet, "11000000", connection, ui), 0);
    EXPECT_EQ(DeleteAccessRights({{key, closet}}, connection, ui), 0);
    EXPECT_EQ(CopyAccessRightsByDoor(closet, {lobby}, connection, ui), 0);
    ASSERT_EQ(ui.shown().size(), shownBefore + 3);
    for (std::size_t i = shownBefore; i < ui.shown().size(); ++i)
        EXPECT_EQ(ui.shown()[i].title, "Change Door or Credential to Change Access");
    EXPECT_EQ(Zones(key, closet), "10000000");
}

// A Palmgate II reader holds five time zones, at most four on one right.
TEST_F(AccessRightsRulesTest, APalmgateIIRightIsRefusedTimeZonesBeyondTheFifth) {
    AddOwner();
    const std::int32_t gate = AddLockDoor("Gate", kPalmgateII);
    const std::int32_t hand = AddCredential(kCredHand);
    ASSERT_EQ(AddAccessRights({hand}, {gate}, connection, ui), 1);
    const std::string beyond = "This door offers time zones 1 to 5.";
    // The cases run in order on one right, each starting from the zones the last accepted case
    // left. Zone 5 is accepted, zones 6 and 8 are beyond the reader, and five set zones exceed the
    // limit of four.
    const struct {
        const char* zones;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {"00001000", nullptr},
        {"00000100", beyond.c_str()},
        {"00000001", beyond.c_str()},
        {"11110000", nullptr},
        {"11111000", "At most 4 time zones can be set on one right of this door."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zones);
        const std::string before = Zones(hand, gate);
        const std::size_t shown = ui.shown().size();
        const Status status = SetRightTimeZones(hand, gate, c.zones, connection, ui);
        if (!c.refusal) {
            EXPECT_EQ(status, kSuccess);
            EXPECT_EQ(Zones(hand, gate), c.zones);
            EXPECT_EQ(ui.shown().size(), shown);
            continue;
        }
        EXPECT_EQ(status, 0);
        EXPECT_EQ(Zones(hand, gate), before);
        ASSERT_EQ(ui.shown().size(), shown + 1);
        EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Data Entry Error", c.refusal}));
    }
    clsAccessRight right;
    right.CredentialType = kCredHand;
    right.CredentialFunction = kFnNormal;
    right.timeZone = "00000100";
    // RightProblemOnDoor gives the same refusal text from the right's fields and the door type
    // alone, with no store access.
    EXPECT_EQ(RightProblemOnDoor(right, kPalmgateII, kCredHand), beyond);
}

// The queued Yes confirms the deletion. Afterwards a Critical Information message lists every
// Tarnex door left with no rights.
TEST_F(AccessRightsRulesTest, DeletingTheLastTarnexRightSaysTheDoorCannotBeProgrammed) {
    AddOwner();
    const std::int32_t vault = AddLockDoor("Vault", kTarnexLock);
    const std::int32_t key = AddCredential(4);
    AddAccessRights({key}, {vault}, connection, ui);
    ui.QueueAnswer(Answer::Yes);
    ASSERT_EQ(DeleteAccessRights({{key, vault}}, connection, ui), kSuccess);
    EXPECT_EQ(
        ui.shown().back(),
        (ScriptedUi::Shown{
            "Critical Information",
            "The last Access Right has been deleted from the following Tarnex Door(s) \r\nVault\r\n"
            "You will not be able to program these doors until they have at least one access right."}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 0);
}

// Answering No leaves B's rights alone. Answering Yes removes B's existing right and copies A's
// right with its zones.
TEST_F(AccessRightsRulesTest, CopyingAsksFirstAndReplacesTheTargetsRights) {
    AddOwner();
    const std::int32_t a = AddLockDoor("A");
    const std::int32_t b = AddLockDoor("B");
    const std::int32_t pin = AddCredential(1);
    const std::int32_t other = AddCredential(1);
    AddAccessRights({pin}, {a}, connection, ui);
    AddAccessRights({other}, {b}, connection, ui);
    ui.QueueAnswer(Answer::No);
    EXPECT_EQ(CopyAccessRightsByDoor(a, {b}, connection, ui), 0);
    EXPECT_EQ(Zones(other, b), "10000000");
    ui.QueueAnswer(Answer::Yes);
    ASSERT_EQ(CopyAccessRightsByDoor(a, {b}, connection, ui), kSuccess);
    EXPECT_EQ(Zones(other, b), "");
    EXPECT_EQ(Zones(pin, b), "10000000");
}

}  // namespace
}  // namespace tessera

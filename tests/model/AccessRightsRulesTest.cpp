#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "model/AccessRightsRules.h"
#include "store/StoreFixture.h"

namespace tessera {
namespace {

class AccessRightsRulesTest : public test::StoreFixture {
protected:
    std::int32_t AddCredential(std::int32_t type, std::int32_t owner = 1) {
        Exec(
            "INSERT INTO Credential (CredName, CredOwnersUID, CredType, CredValue, CredFunction) VALUES ('c', " +
            std::to_string(owner) + ", " + std::to_string(type) + ", 'v" +
            std::to_string(Count("SELECT COUNT(*) FROM Credential")) + "', 1)");
        return static_cast<std::int32_t>(Count("SELECT max(CredUID) FROM Credential"));
    }
    // A door with its lock type's defaults, capacity included.
    std::int32_t AddLockDoor(const std::string& name) {
        DoorLockFields fields;
        GiveDoorLockType(fields, kQMLock, true, clsDeviceTypes(), facility);
        DeviceRecord door;
        door.Name = name;
        door.DevType = fields.Type;
        door.PropertyString = fields.PropertyString;
        door.CredentialSupport = fields.CredentialSupport;
        door.UserCapacity = fields.UserCapacity;
        EXPECT_EQ(connection.SaveDevice(door), kSuccess);
        return door.ID;
    }
    void AddOwner() {
        Exec("INSERT INTO tblUser (FirstName, LastName) VALUES ('Ada', 'Lovelace')");
    }
    std::string Zones(std::int32_t credential, std::int32_t door) {
        SQLite::Statement query(
            db(), "SELECT TZInfo FROM Access WHERE CredNumber = ? AND DoorNumber = ?");
        query.bind(1, credential);
        query.bind(2, door);
        return query.executeStep() ? query.getColumn(0).getString() : "";
    }
};

TEST_F(AccessRightsRulesTest, RightsNeedADoorAndAnOwnedCredential) {
    EXPECT_FALSE(CheckRightsCanBeAssigned(connection, ui));
    EXPECT_EQ(ui.shown().back().title, "Go to Door or Users to Assign Access Rights");
    AddOwner();
    AddDoor("Lobby");
    AddCredential(1);
    EXPECT_TRUE(CheckRightsCanBeAssigned(connection, ui));
}

TEST_F(AccessRightsRulesTest, NewRightsGetTimeZoneOneAndFullDoorsAreReported) {
    AddOwner();
    const std::int32_t lobby = AddDoor("Lobby");
    const std::int32_t small = AddDoor("Small");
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

TEST_F(AccessRightsRulesTest, TimeZonesStayWithinWhatTheLockOffers) {
    AddOwner();
    const clsDeviceTypes types;
    const std::int32_t lobby = AddDoor("Lobby", kQMLock);
    const std::int32_t closet = AddDoor("Closet", kMechanical);
    const std::int32_t pin = AddCredential(1);
    const std::int32_t key = AddCredential(64);
    AddAccessRights({pin}, {lobby}, connection, ui);
    AddAccessRights({key}, {closet}, connection, ui);

    ASSERT_EQ(SetRightTimeZones(pin, lobby, "10100000", connection, ui), kSuccess);
    EXPECT_EQ(Zones(pin, lobby), "10100000");
    ASSERT_EQ(SetRightTimeZones(pin, lobby, "00000000", connection, ui), kSuccess);
    EXPECT_EQ(Zones(pin, lobby), "10000000");
    std::string tooMany(8, '0');
    for (int i = 0; i <= types.GetMaxTimeZonesPerAccess(kQMLock) && i < 8; ++i) tooMany[i] = '1';
    if (types.GetMaxTimeZonesPerAccess(kQMLock) < 8) {
        EXPECT_EQ(SetRightTimeZones(pin, lobby, tooMany, connection, ui), 0);
    }
    EXPECT_EQ(SetRightTimeZones(key, closet, "11000000", connection, ui), 0);
    EXPECT_EQ(ui.shown().back().title, "Change Door or Credential to Change Access");
}

TEST_F(AccessRightsRulesTest, DeletingTheLastTarnexRightSaysTheDoorCannotBeProgrammed) {
    AddOwner();
    const std::int32_t vault = AddDoor("Vault", kTarnexLock);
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

/*
 * Tests MonitorDoorList, which turns the online doors into tab-separated CRLF lines for
 * monitoring, and the line helpers behind it. AddReader creates a door through the save rules and
 * casts its lock settings to the given type. It then sets the connection kind, the address when
 * the kind is 0, and the reader address.
 */
#include "catalog/DeviceTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/TerminalSpec.h"
#include "model/DoorSaveRules.h"
#include "model/MonitorDoors.h"
#include "store/StoreFixture.h"

namespace tessera {
namespace {

class MonitorDoorsTest : public test::StoreFixture {
protected:
    template <typename LockSettings>
    void AddReader(const std::string& name, std::int32_t type, std::int32_t kind,
                   const std::string& address, std::int32_t reader) {
        DoorEdit edit = NewDoorEdit(connection, type);
        edit.door.Name = name;
        edit.vantorSetupRead = true;
        // The cast throws if the door type's lock settings are not of the requested type.
        auto& lock = dynamic_cast<LockSettings&>(edit.door.LockSpec());
        lock.SetConnectionType(kind);
        if (kind == 0) lock.SetTCPIPAddress(address);
        lock.SetreaderAddress(reader);
        ASSERT_EQ(SaveDoorWithRules(edit, connection, facility, ui), kSuccess) << name;
    }
};

TEST_F(MonitorDoorsTest, OneLinePerReachableReader) {
    AddDoor("Lobby");
    // Only an offline door exists, so there is no list and the "no doors" notice is shown.
    EXPECT_EQ(MonitorDoorList(connection, ui), std::nullopt);
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"No Doors To Monitor", "No Doors are configured as online"}));

    AddReader<clsDSZEL>("Hand", kPalmgateII, 0, "10.0.0.7", 1);
    AddReader<clsDSVTR>("Gate", kVantor, 0, "10.0.0.9", 2);
    // Connection kind 1 is saved without an address.
    AddReader<clsDSZEL>("Back", kPalmgateII, 1, "", 1);
    bool onLine = false;
    // Gate's line comes before Hand's, and the hand reader uses port 3001 while Gate uses 2001.
    EXPECT_EQ(MonitorDoorList(connection, ui),
              "1\t1\t1\r\n"
              "0\t10.0.0.9\t2001\t2\r\n"
              "0\t10.0.0.7\t3001\t1\r\n");
    // Hand readers listen on the port the facility programs them on.
    facility.HandReaderPort = 4001;
    // After the port change, the last line shows 4001. OnLineDoorLines also sets onLine, which
    // comes back true here.
    EXPECT_EQ(DoorListLine(OnLineDoorLines(connection, onLine).back()), "0\t10.0.0.7\t4001\t1");
    EXPECT_TRUE(onLine);
}

TEST_F(MonitorDoorsTest, ReadersWithoutAnAddressAreNotMonitored) {
    // A hand reader on TCP/IP whose address was never given, as older files may hold it.
    const std::int32_t door = AddDoor("Hand", kPalmgateII);
    std::string setting = clsDSZEL().DefaultPropertyString();
    // A first character of '0' keeps TCP/IP with no address stored. Such a reader is skipped, and
    // the notice differs from the no-online-doors case.
    setting[0] = '0';
    Exec("UPDATE Door SET PropertyString = '" + setting +
         "' WHERE DoorNumber = " + std::to_string(door));
    EXPECT_EQ(MonitorDoorList(connection, ui), std::nullopt);
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"No Doors To Monitor", "No Valid Online Doors to Monitor"}));
}

}  // namespace
}  // namespace tessera

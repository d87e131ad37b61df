/*
 * Tests the device specifications MakeDeviceSpec builds for each type, and the concrete spec
 * classes, which keep their settings in one fixed-width property string. Setters write fields at
 * fixed offsets in that string and getters parse them back, so changing a field's width or
 * position shows up here. The fixture supplies a test root, a clock fixed at 45000.0 and the
 * facility that MakeDeviceSpec takes.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestRoot.h"
#include "base/Facility.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/MechanicalSpec.h"
#include "catalog/OfflineLockSpecs.h"
#include "catalog/TarnexSpec.h"
#include "catalog/TerminalSpec.h"
#include "testing/FixedClock.h"

namespace tessera {
namespace {

class DeviceSpecTest : public ::testing::Test {
protected:
    test::TestRoot root;
    FixedClock clock{45000.0};
    clsFacility facility{root.Paths(), clock};
};

TEST_F(DeviceSpecTest, EachTypeGetsItsSpecificationWithItsConstants) {
    struct Row {
        std::int32_t type;
        std::int32_t tz, autoUnlocks, holidays, tzPerAccess, buttons, capacity;
        std::size_t length;
    };
    // The flag is set before building so the deadbolt rows are built from a known value.
    facility.DisableLNL = false;
    // Types 0, 7 and 99 get the same constants as type 1.
    const Row rows[] = {
        {1, 8, 8, 16, 7, 6, 1000, 6},     {2, 8, 0, 0, 2, 0, 63, 10},
        {3, 5, 4, 16, 4, 12, 32512, 281}, {4, 5, 4, 16, 4, 12, 1000, 262},
        {5, 8, 8, 16, 1, 12, 10000, 102}, {6, 0, 0, 0, 0, 0, 0, 84},
        {7, 8, 8, 16, 7, 6, 1000, 6},     {8, 8, 0, 0, 7, 6, 1000, 8},
        {9, 8, 0, 0, 7, 12, 500, 8},      {10, 8, 8, 16, 7, 12, 5000, 6},
        {11, 8, 8, 16, 7, 12, 2000, 6},   {12, 8, 8, 16, 7, 12, 5000, 6},
        {13, 8, 8, 16, 7, 12, 5000, 6},   {14, 8, 8, 16, 7, 12, 2000, 6},
        {0, 8, 8, 16, 7, 6, 1000, 6},     {99, 8, 8, 16, 7, 6, 1000, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        const auto lockSpec = MakeDeviceSpec(row.type, facility);
        // A freshly made spec holds its default property string unchanged.
        EXPECT_EQ(lockSpec->PropertyString(), lockSpec->DefaultPropertyString());
        EXPECT_EQ(lockSpec->MaxTimeZones(), row.tz);
        EXPECT_EQ(lockSpec->MaxAutoUnlocks(), row.autoUnlocks);
        EXPECT_EQ(lockSpec->MaxHolidays(), row.holidays);
        EXPECT_EQ(lockSpec->MaxTimeZonesPerAccess(), row.tzPerAccess);
        EXPECT_EQ(lockSpec->KeypadButtons(), row.buttons);
        EXPECT_EQ(lockSpec->UserCapacity(), row.capacity);
        EXPECT_EQ(lockSpec->PropertyString().size(), row.length);
    }
}

TEST_F(DeviceSpecTest, OfflineLocksHoldCapacityAndFirstPersonIn) {
    clsKP310 lock;
    // Capacity takes five characters, followed by one first-person-in digit.
    EXPECT_EQ(lock.PropertyString(), "2000 0");
    EXPECT_FALSE(lock.UseFPI());
    lock.SetUseFPI(true);
    EXPECT_EQ(lock.PropertyString(), "2000 1");
    // Six digits spill into the digit position: capacity reads back from the first five characters
    // as 65432, and the spilled 1 remains as the digit after the next write.
    lock.SetUserCapacity(654321);
    EXPECT_EQ(lock.PropertyString(), "654321");
    EXPECT_EQ(lock.UserCapacity(), 65432);
    lock.SetUserCapacity(7);
    EXPECT_EQ(lock.PropertyString(), "7    1");

    lock.SetPropertyString("12");  // a short string reads what is there
    EXPECT_EQ(lock.UserCapacity(), 12);
    EXPECT_FALSE(lock.UseFPI());
    lock.SetPropertyString("");
    EXPECT_EQ(lock.UserCapacity(), 0);
    // A non-digit in the capacity field makes UserCapacity throw rather than return part of the
    // number.
    lock.SetPropertyString("12x  0");
    EXPECT_THROW(lock.UserCapacity(), std::invalid_argument);
}

TEST_F(DeviceSpecTest, DeadboltsNeverUseFirstPersonInAndKeepTheLockLeaveDigit) {
    // Deadbolt strings add a lock-leave digit at position 7: a true constructor flag gives 0, a
    // false one gives 1.
    EXPECT_EQ(clsDSDV900(false).PropertyString(), "500  0 1");
    EXPECT_EQ(clsDSDV900(true).PropertyString(), "500  0 0");
    EXPECT_EQ(clsDSQMDB(false).PropertyString(), "1000 0 1");

    clsDSDV900 deadbolt(false);
    // The first-person-in digit stays 0 on a set, and a stored 1 still reads as false.
    deadbolt.SetUseFPI(true);
    EXPECT_EQ(deadbolt.PropertyString(), "500  0 1");
    deadbolt.SetPropertyString("500  1 1");
    EXPECT_FALSE(deadbolt.UseFPI());

    // Without the third field, lock-leave reads as 0, and setting it puts the space and digit
    // back.
    deadbolt.SetPropertyString("500  0");
    EXPECT_EQ(deadbolt.DisableLockLeave(), 0);
    deadbolt.SetDisableLockLeave(1);
    EXPECT_EQ(deadbolt.PropertyString(), "500  0 1");
    deadbolt.SetDisableLockLeave(0);
    EXPECT_EQ(deadbolt.PropertyString(), "500  0 0");
    EXPECT_EQ(deadbolt.DisableLockLeave(), 0);
}

TEST_F(DeviceSpecTest, TarnexHoldsGlobalIdAndCapacity) {
    clsDSTNX lock;
    EXPECT_EQ(lock.GlobalUID(), 0);
    // A new Tarnex spec starts with id 0 and capacity 63.
    EXPECT_EQ(lock.UserCapacity(), 63);
    lock.SetUserCapacity(7);
    lock.SetGlobalUID(1234);
    EXPECT_EQ(lock.PropertyString(), "12347     ");  // the default is ten characters long
    EXPECT_EQ(lock.GlobalUID(), 1234);
}

TEST_F(DeviceSpecTest, HandReadersCarryTheSetupBlockAsHexadecimalBytes) {
    clsDSZEL reader;
    EXPECT_EQ(reader.ConnectionType(), 1);
    EXPECT_EQ(reader.TCPIPAddress(), "");
    EXPECT_EQ(reader.ComPort(), 1);
    EXPECT_EQ(reader.readerAddress(), 0);
    // The first 20 characters hold connection settings, the setup block follows as 128 bytes of
    // two hex digits each, and capacity ends the string.
    EXPECT_EQ(reader.SetupString(), kDefaultHandReaderSetup);

    const std::vector<std::uint8_t> bytes = reader.SetupBytes();
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes[2], 0x35);
    EXPECT_EQ(bytes[3], 0x23);
    std::vector<std::uint8_t> changed = bytes;
    changed[0] = 0x0A;
    changed[127] = 0xFF;
    reader.SetSetupBytes(changed);
    // Byte n sits at offset 20 + 2n, so byte 0 is at 20 and byte 127 at 274, in uppercase hex.
    EXPECT_EQ(reader.PropertyString().substr(20, 2), "0A");
    EXPECT_EQ(reader.PropertyString().substr(274, 2), "FF");
    EXPECT_EQ(reader.SetupBytes(), changed);

    reader.SetConnectionType(0);
    reader.SetTCPIPAddress("10.0.0.17");
    reader.SetComPort(12);
    reader.SetreaderAddress(7);
    reader.SetUserCapacity(500);
    EXPECT_EQ(reader.PropertyString().substr(0, 20), "010.0.0.17      27  ");
    // Capacity takes the five characters after the 256 setup digits, starting at 276, giving the
    // length 281 seen for type 3.
    EXPECT_EQ(reader.PropertyString().substr(276), "500  ");
    EXPECT_EQ(reader.TCPIPAddress(), "10.0.0.17");
    reader.SetTCPIPAddress("");
    // Clearing the address leaves a dot at every fourth position with blanks between.
    EXPECT_EQ(reader.PropertyString().substr(1, 15), "   .   .   .   ");

    clsDSPGC controller;
    EXPECT_TRUE(controller.UpdateSetupDuringProgramming());
    EXPECT_EQ(controller.SetupString(), kDefaultHandReaderSetup);
    controller.SetUpdateSetupDuringProgramming(false);
    // For clsDSPGC the first character holds the update-during-programming flag, '0' once cleared.
    EXPECT_EQ(controller.PropertyString().front(), '0');
    EXPECT_EQ(controller.UserCapacity(), 1000);
}

TEST_F(DeviceSpecTest, TerminalKeepsCapacityInsideItsDigitSetup) {
    clsDSVTR terminal;
    EXPECT_EQ(terminal.PortNumber(), 2001);
    EXPECT_EQ(terminal.SetupString(), kDefaultTerminalSetup);
    EXPECT_EQ(terminal.readerAddress(), 1);
    EXPECT_EQ(terminal.ConnectionType(), 0);
    EXPECT_EQ(terminal.ComPort(), 1);

    terminal.SetUserCapacity(2500);
    // Capacity is stored as seven zero-padded digits starting at offset 71.
    EXPECT_EQ(terminal.PropertyString().substr(71, 7), "0002500");
    EXPECT_EQ(terminal.UserCapacity(), 2500);
    terminal.SetTCPIPAddress("192.168.1.20");
    terminal.SetPortNumber(3001);
    terminal.SetreaderAddress(12);
    terminal.SetConnectionType(1);
    terminal.SetComPort(3);
    const std::string& text = terminal.PropertyString();
    // The address takes 15 characters, followed by the port in a ten-character field.
    EXPECT_EQ(text.substr(0, 25), "192.168.1.20   3001      ");
    // The tail holds the reader address in two characters, then the connection type digit, then
    // the com port digit, ending at length 102.
    EXPECT_EQ(text.substr(98), "1213");
    EXPECT_EQ(text.size(), 102u);
}

TEST_F(DeviceSpecTest, MechanicalLockFitsOnlyItsOwnKeysInItsKeyWay) {
    clsDSMEC lock;
    EXPECT_EQ(lock.PropertyString(), std::string(84, ' '));
    EXPECT_EQ(lock.UserCapacity(), 0);
    lock.SetUserCapacity(50);
    // A mechanical lock reports capacity 0 whatever is set.
    EXPECT_EQ(lock.UserCapacity(), 0);

    lock.SetKeyWay("Ab");
    lock.SetKeyCode(MechanicalKey::GGGGMK, "G4");
    lock.SetKeyCode(MechanicalKey::MK, "M1");
    lock.SetKeyCode(MechanicalKey::OBY2, "OB2");
    // The key way fills four characters at the start, and each key code a ten-character slot, OBY2
    // starting at 74.
    EXPECT_EQ(lock.PropertyString().substr(0, 14), "Ab  G4        ");
    EXPECT_EQ(lock.PropertyString().substr(74), "OB2       ");

    // The key way compares without regard to case, and an empty key code or key way never fits.
    EXPECT_TRUE(lock.KeyFits("M1", "AB"));
    EXPECT_TRUE(lock.KeyFits("OB2", "ab"));
    EXPECT_TRUE(lock.KeyFits("G4", "Ab"));
    EXPECT_FALSE(lock.KeyFits("M1", ""));
    EXPECT_FALSE(lock.KeyFits("", "Ab"));
    EXPECT_FALSE(lock.KeyFits("M1", "Cd"));
    EXPECT_FALSE(lock.KeyFits("m1", "Ab"));  // key codes compare exactly
    EXPECT_FALSE(lock.KeyFits("M", "Ab"));   // in the string, but not a whole key code
}

}  // namespace
}  // namespace tessera

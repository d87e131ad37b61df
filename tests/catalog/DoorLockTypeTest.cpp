/*
 * Tests GiveDoorLockType, which sets a door's type and, when the type changes or the door is new,
 * resets its property string, capacity and credential support to the type's defaults. It also
 * tests the save checks for a chosen credential type and almanac limits, and which holiday modes
 * are offered by type. The defaults depend on the FirstPersonInEnabled and DisableLNL flags, which
 * each case sets on the fixture's facility.
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "base/Facility.h"
#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "catalog/OfflineLockSpecs.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

class DoorLockTypeTest : public ::testing::Test {
protected:
    test::TestRoot root;
    FixedClock clock{45000.0};
    clsFacility facility{root.Paths(), clock};
    const clsDeviceTypes types;
};

TEST_F(DoorLockTypeTest, NewDoorGetsTheTypeDefaultsAndEveryCredentialTypeItAccepts) {
    struct Case {
        std::int32_t type;
        bool firstPersonIn;
        bool disableLNL;
        const char* propertyString;
        std::int32_t capacity;
        std::int32_t credentials;
    };
    // Deadbolts put 0 in the first-person-in position even when it is enabled; their last digit is
    // 1 when DisableLNL is false and 0 when it is true.
    const Case cases[] = {
        {kKP310, true, true, "2000 1", 2000, 29},
        {kKP310, false, true, "2000 0", 2000, 29},
        {kQMLock, true, true, "1000 1", 1000, 31},
        {kDV900, true, false, "500  0 1", 500, 2},
        {kDV1800, true, true, "1000 0 0", 1000, 2},
        {kUnassigned, true, true, "1000 0", 1000, 0},
        {kTarnexLock, true, true, "0    63   ", 63, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        facility.FirstPersonInEnabled = c.firstPersonIn;
        facility.DisableLNL = c.disableLNL;
        // Each case starts from an RL410 door with its own settings, so a different type must
        // overwrite them.
        DoorLockFields door{kRL410, "5000 1", 29, 5000};
        // The return is the new type's accepted credential mask, which also becomes the door's
        // CredentialSupport.
        EXPECT_EQ(GiveDoorLockType(door, c.type, false, types, facility), c.credentials);
        EXPECT_EQ(door.Type, c.type);
        EXPECT_EQ(door.PropertyString, c.propertyString);
        EXPECT_EQ(door.UserCapacity, c.capacity);
        EXPECT_EQ(door.CredentialSupport, c.credentials);
    }
}

TEST_F(DoorLockTypeTest, DoorKeepingItsTypeKeepsItsSettings) {
    DoorLockFields door{kRL410, "300  0", 8, 300};
    // The return is still the type's mask 29, but a kept type keeps the narrowed mask 8 and the
    // old string.
    EXPECT_EQ(GiveDoorLockType(door, kRL410, false, types, facility), 29);
    EXPECT_EQ(door.PropertyString, "300  0");
    EXPECT_EQ(door.CredentialSupport, 8);
    EXPECT_EQ(door.UserCapacity, 300);

    GiveDoorLockType(door, kRL410, true, types, facility);  // a new door always gets defaults
    EXPECT_EQ(door.PropertyString, "5000 1");
    EXPECT_EQ(door.CredentialSupport, 29);
}

TEST_F(DoorLockTypeTest, SavingNeedsACredentialTypeAndAlmanacWithinTheDeviceLimits) {
    ScriptedUi ui;
    // Any nonzero mask passes, while 0 fails and shows one message.
    EXPECT_TRUE(CheckCredentialSupportChosen(8, ui));
    EXPECT_FALSE(CheckCredentialSupportChosen(0, ui));

    const clsDSQLS lock;
    // Holidays and auto-unlocks are compared with the lock's maxima, 16 and 8 for clsDSQLS, so 17
    // holidays fail.
    EXPECT_TRUE(CheckAlmanacLimits(lock, 16, 8, ui));
    EXPECT_FALSE(CheckAlmanacLimits(lock, 17, 0, ui));
    // The DV900 allows neither, so one auto-unlock fails.
    EXPECT_FALSE(CheckAlmanacLimits(clsDSDV900(true), 0, 1, ui));

    const std::vector<ScriptedUi::Shown> expected{
        {"Data Entry Error", "A minimum of one credential type must be selected."},
        {"Invalid ALM Selection",
         "Too many Holidays or AutoUnlocks have been selected.  There are 16 Holidays and 8 "
         "AutoUnlocks allowed with this type of device"},
        {"Invalid ALM Selection",
         "Too many Holidays or AutoUnlocks have been selected.  There are 0 Holidays and 0 "
         "AutoUnlocks allowed with this type of device"},
    };
    // Each failure records a title and text, in call order.
    EXPECT_EQ(ui.shown(), expected);
}

TEST_F(DoorLockTypeTest, HolidaysAreOfferedOnlyInModesTheTypeSupports) {
    // A mode is offered when its bits are in the type's supported holidays: Tarnex's 4 accepts 4
    // but not 3, and the DV900's 0 accepts nothing.
    EXPECT_TRUE(HolidayOffered(types, kQMLock, 2));
    EXPECT_TRUE(HolidayOffered(types, kTarnexLock, 4));
    EXPECT_FALSE(HolidayOffered(types, kTarnexLock, 3));
    EXPECT_FALSE(HolidayOffered(types, kDV900, 7));
}

}  // namespace
}  // namespace tessera

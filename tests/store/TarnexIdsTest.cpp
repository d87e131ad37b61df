/*
 * Checks that TarnexGlobalIds gives out one global id for each pair of facility number and door,
 * kept in the master facility file. Until that file exists, a request fails with
 * errMasterFacilityUnreadable. Asking again for the same door returns the same id. A different
 * door or facility number gets a different id. Lookups by door are limited to the current facility
 * number. Lookups by id also find ids that were issued under another facility number.
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "base/Facility.h"
#include "store/Schema.h"
#include "store/TarnexGlobalIds.h"
#include "testing/FixedClock.h"

namespace tessera {
namespace {

class TarnexIdsTest : public ::testing::Test {
protected:
    test::TestRoot root;
    FixedClock clock{46000.0};
    clsFacility facility{root.Paths(), clock};
};

TEST_F(TarnexIdsTest, EachDoorOfEachFacilityKeepsOneGlobalId) {
    TarnexGlobalIds lock;
    std::int32_t uid = 0;
    EXPECT_EQ(lock.GetNewGlobalUID(facility, 5, uid), errMasterFacilityUnreadable);
    ASSERT_TRUE(CreateMasterFacilityFile(root.Paths().MasterFacilityFile(), clock));

    facility.FaciltyNumber = 3;
    std::int32_t first = 0;
    std::int32_t again = 0;
    std::int32_t otherDoor = 0;
    ASSERT_EQ(lock.GetNewGlobalUID(facility, 5, first), kSuccess);
    ASSERT_EQ(lock.GetNewGlobalUID(facility, 5, again), kSuccess);
    ASSERT_EQ(lock.GetNewGlobalUID(facility, 6, otherDoor), kSuccess);
    EXPECT_EQ(again, first);
    EXPECT_NE(otherDoor, first);
    facility.FaciltyNumber = 4;
    std::int32_t otherFacility = 0;
    ASSERT_EQ(lock.GetNewGlobalUID(facility, 5, otherFacility), kSuccess);
    EXPECT_NE(otherFacility, first);

    std::int32_t value = 0;
    EXPECT_EQ(lock.GetGUIDByDoorID(facility, 5, value), kSuccess);
    EXPECT_EQ(value, otherFacility);
    // Door 6 was registered only under facility 3, so it is not found while the facility number is
    // 4.
    EXPECT_EQ(lock.GetGUIDByDoorID(facility, 6, value), errTarnexIdNotFound);
    // The reverse lookup finds the id given to door 6 in facility 3 even though the facility
    // number is now 4.
    EXPECT_EQ(lock.GetDoorIDByGUID(facility, otherDoor, value), kSuccess);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(lock.GetDatabaseByGUID(facility, otherDoor, value), kSuccess);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(lock.GetDoorIDByGUID(facility, 999, value), errTarnexIdNotFound);
    EXPECT_EQ(lock.GetDatabaseByGUID(facility, 999, value), errTarnexIdNotFound);
}

}  // namespace
}  // namespace tessera

#pragma once
// An installed root with the facility "Site" created and open in a session, for the tests of
// the main window and of what runs beside it; the windows speak through a ScriptedUi.

#include <gtest/gtest.h>

#include <string>

#include "TestRoot.h"
#include "app/FacilitySession.h"
#include "app/Installation.h"
#include "base/Settings.h"
#include "store/DoorStore.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera::test {

class SessionFixture : public ::testing::Test {
protected:
    SessionFixture() {
        Install(facility);
        EXPECT_TRUE(ReadSettings(facility, ui));
        EXPECT_TRUE(session.Files().CreateFacility("Site"));
    }

    // A door changed since the locks were last programmed.
    void AddDoorToProgram(const std::string& name) {
        DeviceRecord door;
        door.Name = name;
        door.DevType = 1;
        door.LastModified = 45000;
        ASSERT_EQ(DoorStore(session.Connection()).SaveDevice(door), kSuccess);
    }

    TestRoot root;
    FixedClock clock{46000.0};
    clsFacility facility{root.Paths(), clock};
    ScriptedUi ui;
    FacilitySession session{facility, ui};
};

}  // namespace tessera::test

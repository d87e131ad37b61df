/*
 * Verifies that CheckProgramSettings refuses a facility whose first unusable value it names in a
 * single message. It starts from a base facility whose export and backup folders exist, so only
 * the changed value can fail.
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "base/SettingsChecks.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

class SettingsChecksTest : public ::testing::Test {
protected:
    // Both the device export folder and the backup folder point at real folders, so the unchanged
    // facility passes.
    SettingsChecksTest() {
        std::filesystem::create_directories(root.path() / "Export");
        facility.ExportPathDevice = (root.path() / "Export").string();
        facility.BackupLocation = root.path().string();
    }

    test::TestRoot root;
    FixedClock clock{ToOleDate(2026, 12, 12)};
    clsFacility facility{root.Paths(), clock};
    ScriptedUi ui;
};

TEST_F(SettingsChecksTest, TheFirstUnusableValueIsNamed) {
    const std::string missing = (root.path() / "nowhere").string();
    struct Case {
        void (*change)(clsFacility&, const std::string& missing);
        ScriptedUi::Shown message;
    };
    const Case cases[] = {
        {[](clsFacility& f, const std::string&) { f.AuditQtyMax = 0; },
         {"Invalid Setting", "Max Audits must be a whole number greater than 0."}},
        {[](clsFacility& f, const std::string& m) { f.ExportPathDevice = m; },
         {"Folder Missing", "The export folder does not exist: " + missing}},
        {[](clsFacility& f, const std::string& m) {
             // Setting 2 selects the network export path, so only then does the missing network
             // folder count.
             f.ExportSetting = 2;
             f.ExportPathNetwork = m;
         },
         {"Folder Missing", "The export folder does not exist: " + missing}},
        {[](clsFacility& f, const std::string& m) { f.BackupLocation = m; },
         {"Folder Missing", "The backup folder does not exist: " + missing}},
    };
    for (const auto& c : cases) {
        // Each case changes a copy, so the base facility stays valid for the final check.
        clsFacility changed(facility);
        c.change(changed, missing);
        ScriptedUi caseUi;
        EXPECT_FALSE(CheckProgramSettings(changed, caseUi));
        EXPECT_EQ(caseUi.shown(), std::vector{c.message});
    }
    EXPECT_TRUE(CheckProgramSettings(facility, ui));
    EXPECT_TRUE(ui.shown().empty());
}

}  // namespace
}  // namespace tessera

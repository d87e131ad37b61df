// Collected audit files set aside and returned when names clash.

#include <gtest/gtest.h>

#include "TestRoot.h"
#include "audit/CollectedAudits.h"
#include "platform/Clock.h"
#include "testing/FixedClock.h"

namespace tessera {
namespace {

class CollectedAuditsTest : public ::testing::Test {
protected:
    CollectedAuditsTest() {
        facility.FaciltyNumber = 3;
        facility.ExportSetting = 3;  // the root's Export folder
    }
    void SetAside(const std::string& name, const std::string& contents) {
        SetAsideCollected(facility, root.Write("Export/" + name, contents), "Test: ");
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(root.path() / relative);
    }

    test::TestRoot root;
    FixedClock clock{ToOleDate({2026, 12, 12, 9, 0, 0})};
    clsFacility facility{root.Paths(), clock};
};

// Files of event lines are joined; others keep every copy under a numbered name that no
// collection reads.
TEST_F(CollectedAuditsTest, ClashingNamesJoinEventLinesAndNumberOtherFiles) {
    struct Case {
        std::string name;
        std::vector<std::string> files;  // after the return, the name first
    };
    const std::vector<Case> cases{
        {"AuditArr.003", {"third\r\nfirst\r\nsecond\r\n"}},
        {"Monitor-003.taken", {"third\r\nfirst\r\nsecond\r\n"}},
        {"00300100.A07", {"third\r\n", "first", "second\r\n"}},
    };
    for (const auto& c : cases) {
        SetAside(c.name, "first");  // a line cut short stays apart
        SetAside(c.name, "second\r\n");
        root.Write("Export/" + c.name, "third\r\n");  // collected anew after a crash
        ReturnCollected(facility, 3);
        EXPECT_EQ(root.Read("Export/" + c.name), c.files[0]) << c.name;
        for (std::size_t i = 1; i < c.files.size(); ++i) {
            const std::string numbered = std::to_string(i + 1) + "~" + c.name;
            EXPECT_EQ(root.Read("Export/" + numbered), c.files[i]) << numbered;
        }
        EXPECT_FALSE(Exists("Export/" + std::to_string(c.files.size() + 1) + "~" + c.name));
        EXPECT_TRUE(std::filesystem::is_empty(CollectedFolder(facility, 3))) << c.name;
    }
}

TEST_F(CollectedAuditsTest, AFacilityOnlyForgetsOrGetsBackItsOwnFiles) {
    SetAside("00300100.A07", "three");
    facility.FaciltyNumber = 4;
    SetAside("00400100.A07", "four");
    ForgetCollected(facility, 4);
    ReturnCollected(facility, 4);
    EXPECT_FALSE(Exists("Export/00400100.A07"));
    EXPECT_TRUE(Exists("Export/Collected/003/00300100.A07"));
    ReturnCollected(facility, 3);
    EXPECT_EQ(root.Read("Export/00300100.A07"), "three");
}

}  // namespace
}  // namespace tessera

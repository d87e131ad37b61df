#include "base/GuidePages.h"

#include <gtest/gtest.h>

#include <set>

#include "TestRoot.h"

namespace tessera {
namespace {

TEST(GuidePagesTest, TopicsNameTheirPagesAndUnknownTopicsNone) {
    EXPECT_EQ(GuidePageOf("contents"), "index.html");
    EXPECT_EQ(GuidePageOf("import"), "import.html");
    EXPECT_EQ(GuidePageOf("troubleshooting"), "troubleshooting.html");
    EXPECT_EQ(GuidePageOf("Import"), std::nullopt);
    EXPECT_EQ(GuidePageOf("index"), std::nullopt);
    EXPECT_EQ(GuidePageOf(""), std::nullopt);
    std::set<std::string> pages;
    for (const GuideTopic& topic : GuideTopics()) pages.insert(*GuidePageOf(topic.name));
    EXPECT_EQ(pages.size(), GuideTopics().size());
}

// The installed guide beside the bin folder wins; a build tree's guide is found from any
// program folder below it; elsewhere the installed place is named.
TEST(GuidePagesTest, TheGuideIsFoundInstalledOrInTheBuildTree) {
    test::TestRoot root;
    const auto& top = root.path();
    root.Write("usr/share/corvane-tessera/guide/index.html", "");
    root.Write("build/CMakeCache.txt", "");
    root.Write("build/src/cli/tessera", "");
    const struct {
        std::filesystem::path running;
        std::filesystem::path guide;
    } cases[] = {
        {top / "usr/bin", top / "usr/share/corvane-tessera/guide"},
        {top / "build/src/cli", top / "build/guide"},
        {top / "build/tests", top / "build/guide"},
        {top / "opt/bin", top / "opt/share/corvane-tessera/guide"},
    };
    for (const auto& each : cases) EXPECT_EQ(GuideFolderOf(each.running), each.guide) << each.running;
}

}  // namespace
}  // namespace tessera

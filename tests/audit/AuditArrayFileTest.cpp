// The audit array file: what is written reads back as the same events.

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "audit/AuditArrayFile.h"
#include "platform/Files.h"
#include "platform/OleDate.h"

namespace tessera {
namespace {

const std::filesystem::path kFound = std::filesystem::path(test::kTestDataFolder) / "fuzz-found";

TEST(AuditArrayFileTest, LinesReadBackAsTheSameEntries) {
    const AuditEntries entries = {
        {7, "T", "Smith, Ann", ToOleDate({2005, 3, 4, 10, 15, 30})},
        {12, "A", "Jones, Bo", ToOleDate({102, 3, 4, 13, 5, 0})},  // a year of three digits
    };
    std::string lines;
    for (const auto& entry : entries) lines += AuditArrayLine(entry);
    EXPECT_EQ(lines,
              "7\t3/4/2005 10:15:30 AM\tT\tSmith, Ann\r\n12\t3/4/102 1:05:00 PM\tA\tJones, Bo\r\n");
    EXPECT_EQ(ReadAuditArrayText(lines), entries);
}

// Found by fuzzing: a year written with a leading zero was read, but not its line written back.
TEST(AuditArrayFileTest, AYearWithALeadingZeroSurvivesAnotherRoundTrip) {
    const AuditEntries read =
        ReadAuditArrayText(ReadWholeFile(kFound / "AuditArrayFileFuzz-year-0102.txt"));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], (AuditEntry{12, "A", "Jones, Bo", ToOleDate({102, 3, 4, 13, 5, 0})}));
    EXPECT_EQ(ReadAuditArrayText(AuditArrayLine(read[0])), read);
}

TEST(AuditArrayFileTest, MalformedLinesArePassedOver) {
    EXPECT_TRUE(ReadAuditArrayText("x\t3/4/2005 10:15:30 AM\tT\tSmith\r\n"
                                   "-1\t3/4/2005 10:15:30 AM\tT\tSmith\r\n"
                                   "7\t3/4/5 10:15:30 AM\tT\tSmith\r\n"
                                   "7\t3/4/2005 10:15:30 AM\tT\r\n"
                                   "7\t2/31/2026 10:15:30 AM\tT\tSmith\r\n"
                                   "7\t3/4/2005 13:15:30 PM\tT\tSmith\r\n"
                                   "7\t3/4/2005 10:-5:30 AM\tT\tSmith\r\n")
                    .empty());
}

// A TAB in a name would split its line into five fields, and the event would be passed over.
TEST(AuditArrayFileTest, ControlCharactersAndBytesThatAreNotUtf8AreNeitherWrittenNorRead) {
    const OleDate when = ToOleDate({2005, 3, 4, 10, 15, 30});
    EXPECT_EQ(AuditArrayLine({7, "T", "Kim\tLee\r\n", when}),
              "7\t3/4/2005 10:15:30 AM\tT\tKim?Lee??\r\n");
    EXPECT_EQ(ReadAuditArrayText("7\t3/4/2005 10:15:30 AM\t\x01\tKim\xFFLee\x7F\r\n"),
              (AuditEntries{{7, "?", "Kim?Lee?", when}}));
}

// What a crash in the middle of an append leaves: the cut line is not taken for an event.
TEST(AuditArrayFileTest, ALastLineWithoutItsLineEndIsPassedOver) {
    const std::string whole = "7\t3/4/2005 10:15:30 AM\tT\tSmith, Ann\r\n";
    EXPECT_EQ(ReadAuditArrayText(whole + "12\t3/4/2005 1:05:00 PM\tA\tJones").size(), 1u);
    EXPECT_TRUE(ReadAuditArrayText("12\t3/4/2005 1:05:00 PM\tA\tJones, Bo").empty());
}

}  // namespace
}  // namespace tessera

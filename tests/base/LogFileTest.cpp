/*
 * Exercises how the log folder picks the file to write. Eight-digit .log files are ordered by
 * modification time, and the newest is reused when empty or followed by the next number. Other
 * files are deleted, and numbering wraps after 99999999. It also checks the entry format written
 * through clsFacility with a fixed clock.
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "base/Facility.h"
#include "base/LogFile.h"
#include "testing/FixedClock.h"

namespace tessera {
namespace {
namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    // Writes a log file whose age orders it: a higher age is older.
    void Log(const std::string& name, const std::string& contents, int ageSeconds) {
        const fs::path file = root.Write("LogFiles/" + name, contents);
        // Backdating the write time lets each test decide which file is newest, independently of
        // its number.
        fs::last_write_time(file,
                            fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
    }
    std::string Read(const std::string& name) const { return root.Read("LogFiles/" + name); }
    std::string Choose() const { return ChooseLogFile(root.path() / "LogFiles"); }

    test::TestRoot root;
};

TEST_F(LogFileTest, AMissingOrEmptyFolderStartsWithTheFirstFile) {
    EXPECT_EQ(Choose(), "00000001.log");
    EXPECT_EQ(Read("00000001.log"), "Start of LogFile\n");
    fs::remove(root.path() / "LogFiles" / "00000001.log");
    EXPECT_EQ(Choose(), "00000001.log");
    EXPECT_EQ(Read("00000001.log"), "Start of LogFile\n");
}

TEST_F(LogFileTest, ANonEmptyNewestFileGivesTheNextNumber) {
    Log("00000009.log", "old", 100);
    Log("00000007.log", "newest", 10);
    // Order follows write time, not number. 00000007 is the newest and is non-empty, so 00000008
    // is created and the older 00000009 is left alone.
    EXPECT_EQ(Choose(), "00000008.log");
    EXPECT_TRUE(fs::exists(root.path() / "LogFiles" / "00000008.log"));
    EXPECT_EQ(Read("00000009.log"), "old");
}

TEST_F(LogFileTest, AnEmptyNewestFileIsReused) {
    Log("00000006.log", "x", 100);
    Log("00000007.log", "", 10);
    EXPECT_EQ(Choose(), "00000007.log");
}

TEST_F(LogFileTest, FilesWithoutEightDigitNamesAreDeleted) {
    Log("00000003.log", "x", 100);
    Log("notes.txt", "x", 20);
    Log("1234.log", "x", 10);
    // 1234.log is the newest file but is deleted, so the newest valid file is 00000003 and the
    // next is 00000004.
    EXPECT_EQ(Choose(), "00000004.log");
    EXPECT_FALSE(fs::exists(root.path() / "LogFiles" / "notes.txt"));
    EXPECT_FALSE(fs::exists(root.path() / "LogFiles" / "1234.log"));
}

TEST_F(LogFileTest, AfterTheLastNumberTheFirstFileIsWrittenAnew) {
    Log("00000001.log", "ancient", 100);
    Log("99999999.log", "x", 10);
    // The number after 99999999 wraps to 00000001, whose old contents are replaced by a fresh
    // header.
    EXPECT_EQ(Choose(), "00000001.log");
    EXPECT_EQ(Read("00000001.log"), "Start of LogFile\n");
}

TEST_F(LogFileTest, EntriesCarryShortDateAndTimeAndEmptyMessagesAreSkipped) {
    FixedClock clock(ToOleDate({2026, 3, 7, 9, 5, 30}));
    clsFacility facility(root.Paths(), clock);
    facility.WriteLogEntry("modMain.CloseDatabase: Backup Location Empty - Skip Backup");
    facility.WriteLogEntry("");
    EXPECT_EQ(
        Read(facility.LogFileName),
        "Start of LogFile\n3/7/2026 09:05 modMain.CloseDatabase: Backup Location Empty - Skip Backup\n");

    fs::remove(facility.LogFileWithPath());
    facility.WriteLogEntry("lost quietly");  // the file must exist; errors are ignored
    EXPECT_FALSE(fs::exists(facility.LogFileWithPath()));
}

TEST_F(LogFileTest, SeveralEntriesAreAppendedTogetherSkippingEmptyOnes) {
    FixedClock clock(ToOleDate({2026, 3, 7, 9, 5, 30}));
    clsFacility facility(root.Paths(), clock);
    facility.WriteLogEntries({"first", "", "second"});
    facility.WriteLogEntries({""});
    EXPECT_EQ(Read(facility.LogFileName),
              "Start of LogFile\n3/7/2026 09:05 first\n3/7/2026 09:05 second\n");
}

}  // namespace
}  // namespace tessera

/*
 * Checks the schedule string builders against fixed results. A time zone yields a weekday string,
 * a stored program string and a door file string. Auto-unlock windows and holiday periods yield
 * their own strings, and each builder writes into an output argument and returns kSuccess.
 */
#include <gtest/gtest.h>

#include "store/ScheduleStrings.h"

namespace tessera {
namespace {

// Puts the time on the base day of the OLE date scale, so the value holds only a time of day.
OleDate At(int hour, int minute, int second = 0) {
    return ToOleDate({1899, 12, 30, hour, minute, second});
}

TEST(ScheduleStringsTest, TimeZoneStrings) {
    struct Row {
        OleDate start, end;
        const char* mask;
        const char* weekdays;
        const char* stored;
        const char* doorFile;  // equal times only differ here
    };
    const Row rows[] = {
        {At(22, 0), At(6, 0), "0111110", "01111101", "00223E000601", "00223E000601"},
        {At(0, 0), At(23, 59), "1111111", "11111110", "00007F592300", "00007F592300"},
        {At(0, 0), At(23, 59, 59), "0000000", "00000000", "000000592300", "000000592300"},
        {At(9, 30), At(9, 30), "1000001", "10000011", "300941300901", "300941300900"},
        {At(8, 0), At(17, 0), "01111101", "01111100", "00083E001700", "00083E001700"},
    };
    for (const Row& r : rows) {
        // In these rows the eighth weekday character is 1 exactly where the end is not after the
        // start, and an eight-character mask has its own last character replaced.
        EXPECT_EQ(TZWeekdays(r.start, r.end, r.mask), r.weekdays) << r.stored;
        EXPECT_EQ(TZProgString(r.start, r.end, r.mask), r.stored);
        std::string doorFile;
        EXPECT_EQ(MakeTimeZoneProgString(r.start, r.end, r.mask, doorFile), kSuccess);
        EXPECT_EQ(doorFile, r.doorFile);
    }
}

TEST(ScheduleStringsTest, AutoUnlockAndHolidayStrings) {
    std::string text;
    EXPECT_EQ(MakeAutoProgString(At(8, 0), At(17, 30), "0111110", text), kSuccess);
    EXPECT_EQ(text, "00083E01;30173E02");
    // Equal start and end give one part instead of two joined by ";"; this call's status is not
    // checked.
    MakeAutoProgString(At(9, 15), At(9, 15), "0000001", text);
    EXPECT_EQ(text, "15094002");

    struct Row {
        CivilDateTime start, end;
        std::int32_t mode;
        const char* expected;
    };
    const Row rows[] = {
        {{2024, 12, 25, 0, 0, 0},
         {2024, 12, 26, 0, 0, 0},
         kHolidaySecure,
         "000025122402000026122402"},
        {{2025, 1, 1, 8, 0, 0},
         {2025, 1, 1, 18, 30, 0},
         kHolidayPassage,
         "000801012501301801012502"},
        {{2030, 7, 4, 6, 5, 0},
         {2030, 7, 5, 23, 0, 0},
         kHolidayLockout,
         "050604073003002305073002"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(MakeHolidayProgString(ToOleDate(r.start), ToOleDate(r.end), r.mode, text),
                  kSuccess);
        EXPECT_EQ(text, r.expected);
    }
}

}  // namespace
}  // namespace tessera

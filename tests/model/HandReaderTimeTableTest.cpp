/*
 * Tests the hand reader time-table helpers. Times of day become six-minute units, and
 * seven-character day strings become bit masks. Daily spans go into one slot's four intervals, and
 * holiday ranges mark entries by month and day. A span past midnight takes two intervals: the
 * second starts at unit 0 and has the day mask moved one day on. A refused span leaves the table
 * as it was.
 */
#include <gtest/gtest.h>

#include "model/HandReaderTimeTable.h"

namespace tessera {
namespace {

// Day zero of the OLE calendar, so only the time-of-day part is set.
OleDate Time(int hour, int minute) { return ToOleDate({1899, 12, 30, hour, minute, 0}); }

TEST(HandReaderTimeTable, TimesAreCountedInSixMinuteUnits) {
    EXPECT_EQ(TimeUnits(Time(0, 0)), 0);
    EXPECT_EQ(TimeUnits(Time(8, 0)), 80);
    EXPECT_EQ(TimeUnits(Time(17, 0)), 170);
    EXPECT_EQ(TimeUnits(Time(17, 35)), 175);
    // Units are truncated: 23:59:59 is 1439.98 minutes, and 1439.98 / 6 = 239.99, so it counts as
    // 239, the last unit of the day.
    EXPECT_EQ(TimeUnits(ToOleDate({1899, 12, 30, 23, 59, 59})), 239);
    EXPECT_EQ(DayMask("0111110"), 0x3E);
    // Only the first seven characters count, so the eighth '0' changes nothing.
    EXPECT_EQ(DayMask("11111110"), 0x7F);
    EXPECT_EQ(DayMask("0000001"), 0x40);
}

TEST(HandReaderTimeTable, ASpanPastMidnightGoesOnInTheFollowingDays) {
    HandReaderTimeTable table;
    ASSERT_TRUE(AddDailySpan(table, 3, Time(22, 0), Time(6, 0), DayMask("0111110")));
    // The night part runs to unit 239 on the given days. The morning part uses the next days: 0x3E
    // moved one bit up gives 0x7C.
    const TimeZoneSlot expected{{{220, 239, 0x3E}, {0, 60, 0x7C}, {}, {}}};
    EXPECT_EQ(table.Slots[3], expected);
    // Saturday's night ends on Sunday morning.
    ASSERT_TRUE(AddDailySpan(table, 4, Time(23, 0), Time(1, 0), DayMask("0000001")));
    // Saturday's bit 0x40 wraps around to Sunday's bit 0x01 instead of moving past bit 6.
    EXPECT_EQ(table.Slots[4][1], (TimeInterval{0, 10, 0x01}));
}

TEST(HandReaderTimeTable, AFullSlotRefusesAndStaysAsItWas) {
    HandReaderTimeTable table;
    for (int hour = 1; hour <= 4; ++hour)
        ASSERT_TRUE(AddDailySpan(table, 7, Time(hour, 0), Time(hour, 30), 0x7F));
    const HandReaderTimeTable full = table;
    EXPECT_FALSE(AddDailySpan(table, 7, Time(5, 0), Time(5, 30), 0x7F));
    // kTimeZoneSlots is one past the last slot index and is refused like a full slot.
    EXPECT_FALSE(AddDailySpan(table, kTimeZoneSlots, Time(5, 0), Time(5, 30), 0x7F));
    EXPECT_EQ(table, full);
    // A span past midnight needs two places and gets none when only one is free.
    HandReaderTimeTable three;
    for (int hour = 1; hour <= 3; ++hour)
        ASSERT_TRUE(AddDailySpan(three, 7, Time(hour, 0), Time(hour, 30), 0x7F));
    EXPECT_FALSE(AddDailySpan(three, 7, Time(22, 0), Time(2, 0), 0x7F));
    // The fourth place stays empty, so a refused split span writes neither half.
    EXPECT_EQ(three.Slots[7][3], TimeInterval{});
    // A span without days takes no place.
    EXPECT_TRUE(AddDailySpan(table, 7, Time(5, 0), Time(5, 30), 0));
    EXPECT_EQ(table, full);
}

TEST(HandReaderTimeTable, HolidaysMarkTheirCalendarDays) {
    HandReaderTimeTable table;
    // Holidays are indexed from zero by month and day. An end at midnight on January 2 leaves that
    // day unmarked, so only December 31 and January 1 take mode 4.
    AddHoliday(table, ToOleDate({2026, 12, 31, 0, 0, 0}), ToOleDate({2027, 1, 2, 0, 0, 0}), 4);
    // A span within one day marks just that day, whatever its hours.
    AddHoliday(table, ToOleDate({2026, 7, 4, 8, 0, 0}), ToOleDate({2026, 7, 4, 18, 30, 0}), 2);
    HandReaderTimeTable expected;
    expected.Holidays[11][30] = 4;
    expected.Holidays[0][0] = 4;
    expected.Holidays[6][3] = 2;
    EXPECT_EQ(table, expected);
}

}  // namespace
}  // namespace tessera

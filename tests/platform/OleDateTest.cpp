/*
 * Tests conversion between civil dates and OLE dates, which count days from 1899-12-30 with the
 * time of day as a fraction. Both directions are checked against known values. The tests also
 * cover rounding to the nearest second, the short date and 12-hour time formats, and month, year
 * and day arithmetic that clamps the day of the month.
 */
#include <gtest/gtest.h>

#include "platform/OleDate.h"

namespace tessera {
namespace {

TEST(OleDate, ConvertsKnownDatesBothWays) {
    struct Case {
        CivilDateTime civil;
        OleDate ole;
    };
    // Example: 2000-02-29 12:00 is 36585 days after day zero plus half a day, giving 36585.5. The
    // last case, -1.25, is day -1 (1899-12-29) plus 0.25 of a day, which is 06:00.
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0},
        {{1900, 1, 1, 0, 0, 0}, 2.0},
        {{1970, 1, 1, 0, 0, 0}, 25569.0},
        {{2000, 2, 29, 12, 0, 0}, 36585.5},
        {{2050, 12, 31, 6, 0, 0}, 55153.25},
        {{1899, 12, 29, 6, 0, 0}, -1.25},  // before day zero the time stays a positive fraction
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ToOleDate(c.civil), c.ole) << c.civil.year;
        EXPECT_EQ(FromOleDate(c.ole), c.civil) << c.ole;
    }
}

TEST(OleDate, RoundsToTheNearestSecondWithoutLosingADay) {
    // This is a tenth of a second before midnight; rounding must carry into March 1 and not stop
    // at 23:59:59 on February 28.
    const OleDate almostMidnight = ToOleDate(2026, 3, 1) - 0.1 / 86400;
    EXPECT_EQ(FromOleDate(almostMidnight), (CivilDateTime{2026, 3, 1, 0, 0, 0}));
}

TEST(OleDate, FormatsShortDateLongTimeAndLogTime) {
    const OleDate date = ToOleDate({2026, 3, 7, 0, 5, 9});
    EXPECT_EQ(ShortDate(date), "3/7/2026");
    // Hour 0 is shown as 12 AM, and hour 13 as 1 PM.
    EXPECT_EQ(LongTime(date), "12:05:09 AM");
    EXPECT_EQ(LongTime(ToOleDate({2026, 3, 7, 13, 0, 0})), "1:00:00 PM");
    EXPECT_EQ(LongTime(ToOleDate({2026, 3, 7, 12, 30, 0})), "12:30:00 PM");
    EXPECT_EQ(HoursMinutes(ToOleDate({2026, 3, 7, 9, 4, 59})), "09:04");
    EXPECT_EQ(LongTime(0), "12:00:00 AM");
}

TEST(OleDate, AddsMonthsAndYearsClampingTheDay) {
    // January 31 plus one month clamps to February 28 because 2026 is not a leap year. The leap
    // day plus one year clamps the same way, and adding or subtracting months across a year end
    // changes the year.
    EXPECT_EQ(ShortDate(AddMonths(ToOleDate(2026, 1, 31), 1)), "2/28/2026");
    EXPECT_EQ(ShortDate(AddYears(ToOleDate(2024, 2, 29), 1)), "2/28/2025");
    EXPECT_EQ(ShortDate(AddMonths(ToOleDate(2026, 11, 15), 3)), "2/15/2027");
    EXPECT_EQ(ShortDate(AddMonths(ToOleDate(2026, 1, 15), -2)), "11/15/2025");
    EXPECT_EQ(ShortDate(AddDays(ToOleDate(2026, 12, 30), 2)), "1/1/2027");
}

}  // namespace
}  // namespace tessera

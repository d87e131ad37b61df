/*
 * Checks the default expiration and activation dates worked out from the facility settings against
 * a clock fixed at 3:45 PM on 31 January 2026. Each date is shown as a short date, or "none" when
 * no date results.
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "base/DefaultDates.h"
#include "testing/FixedClock.h"

namespace tessera {
namespace {

class DefaultDatesTest : public ::testing::Test {
protected:
    std::string Expiration() const {
        const auto date = DefaultExpirationDate(facility);
        return date ? ShortDate(*date) : "none";
    }
    std::string Activation() const {
        const auto date = DefaultActivationDate(facility);
        return date ? ShortDate(*date) : "none";
    }

    test::TestRoot root;
    FixedClock clock{ToOleDate({2026, 1, 31, 15, 45, 0})};
    clsFacility facility{root.Paths(), clock};
};

TEST_F(DefaultDatesTest, RelativeDatesCountFromTodayInTheirUnit) {
    facility.UseExpirationDate = true;
    struct Case {
        int quantity;
        int unit;
        const char* date;
    };
    // One month from 31 January gives 28 February, the end of the shorter month. 100 years is
    // capped at 12/31/2050, and unit 5, none of the named units, gives no date.
    const Case cases[] = {
        {2, kUnitDays, "2/2/2026"},      {2, kUnitWeeks, "2/14/2026"},
        {1, kUnitMonths, "2/28/2026"},   {2, kUnitYears, "1/31/2028"},
        {100, kUnitYears, "12/31/2050"}, {5, 5, "none"},
    };
    for (const auto& c : cases) {
        facility.ExpirationDateRelQty = c.quantity;
        facility.ExpirationDateRelUnit = c.unit;
        EXPECT_EQ(Expiration(), c.date) << c.quantity << " " << c.unit;
    }
    facility.ExpirationDateRelUnit = kUnitDays;
    // Relative dates drop the clock's 3:45 PM and start at midnight.
    EXPECT_EQ(FromOleDate(*DefaultExpirationDate(facility)).hour, 0);  // a date without time
}

TEST_F(DefaultDatesTest, UnusedFixedAndCappedDates) {
    EXPECT_EQ(Expiration(), "none");
    EXPECT_EQ(Activation(), "none");

    facility.UseExpirationDate = facility.UseActivationDate = true;
    facility.UseFixedExpirationDate = facility.UseFixedActDate = true;
    facility.ExpirationDateFixed = ToOleDate(2030, 6, 1);
    facility.ActivationDateFixed = ToOleDate(2055, 6, 1);
    EXPECT_EQ(Expiration(), "6/1/2030");
    // A fixed activation date past its cap comes back as 12/31/2049, a year before the expiration
    // cap.
    EXPECT_EQ(Activation(), "12/31/2049");

    facility.UseFixedActDate = false;
    facility.ActivationDateRelQty = 30;
    facility.ActivationDateRelUnit = kUnitYears;
    // A relative activation meets the same cap, since 30 years from 2026 would pass it.
    EXPECT_EQ(Activation(), "12/31/2049");
    facility.ActivationDateRelQty = 3;
    facility.ActivationDateRelUnit = kUnitDays;
    EXPECT_EQ(Activation(), "2/3/2026");
}

}  // namespace
}  // namespace tessera

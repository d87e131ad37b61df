#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "model/HandReaderDaylight.h"

namespace tessera {
namespace {

// Sets the process's zone rules for one test and puts the old ones back.
class ZoneRules {
public:
    explicit ZoneRules(const char* rules) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", rules, 1);
        tzset();
    }
    ~ZoneRules() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(HandReaderDaylight, TheNthWeekdayOfTheMonth) {
    EXPECT_EQ(ChangeDate(2026, {3, 0, 2, 2}), (DaylightDate{3, 8, 2}));
    EXPECT_EQ(ChangeDate(2026, {11, 0, 1, 2}), (DaylightDate{11, 1, 2}));
    // Week 5 is the last such weekday, whether the month has four or five of them.
    EXPECT_EQ(ChangeDate(2026, {3, 0, 5, 2}), (DaylightDate{3, 29, 2}));
    EXPECT_EQ(ChangeDate(2026, {10, 0, 5, 3}), (DaylightDate{10, 25, 3}));
    EXPECT_EQ(ChangeDate(2024, {2, 4, 5, 0}), (DaylightDate{2, 29, 0}));
}

TEST(HandReaderDaylight, TheYearsDatesFromTheComputersZone) {
    {
        ZoneRules eastern("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(LocalDaylightDates(2026), (ReaderDaylightDates{{3, 8, 2}, {11, 1, 2}}));
    }
    {
        ZoneRules central("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(LocalDaylightDates(2026), (ReaderDaylightDates{{3, 29, 2}, {10, 25, 3}}));
    }
    ZoneRules utc("UTC0");
    EXPECT_FALSE(LocalDaylightDates(2026));
}

}  // namespace
}  // namespace tessera

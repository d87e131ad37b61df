#pragma once
// The computer's daylight-saving rule for a year, as locks and terminals take it: for each of
// the two changes the month, day of week (0 Sunday), week of the month (5 = last) and hour.

#include <optional>

namespace tessera {

struct DaylightChange {
    int month = 0;
    int dayOfWeek = 0;
    int week = 0;
    int hour = 0;
};

struct DaylightRule {
    DaylightChange toStandard;
    DaylightChange toDaylight;
};

// nullopt when the local time zone keeps no daylight-saving time that year.
std::optional<DaylightRule> LocalDaylightRule(int year);

}  // namespace tessera

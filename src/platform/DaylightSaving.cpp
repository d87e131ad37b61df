#include "platform/DaylightSaving.h"

#include <ctime>

namespace tessera {
namespace {

bool IsDst(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local.tm_isdst > 0;
}

// The first moment after `from` (within `span` seconds) whose daylight flag differs.
std::time_t FindChange(std::time_t from, std::time_t span) {
    const bool start = IsDst(from);
    std::time_t low = from;
    std::time_t high = from + span;
    while (high - low > 1) {
        const std::time_t middle = low + (high - low) / 2;
        (IsDst(middle) == start ? low : high) = middle;
    }
    return high;
}

DaylightChange Describe(std::time_t change) {
    // The hour is given in the clock time that was in force just before the change.
    const std::time_t before = change - 1;
    std::tm local{};
    localtime_r(&before, &local);
    std::tm after{};
    localtime_r(&change, &after);
    const int week = (after.tm_mday - 1) / 7 + 1;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int daysInMonth =
        kDays[after.tm_mon] + (after.tm_mon == 1 && (after.tm_year + 1900) % 4 == 0 ? 1 : 0);
    return {after.tm_mon + 1, after.tm_wday, after.tm_mday + 7 > daysInMonth ? 5 : week,
            (local.tm_hour + 1) % 24};
}

}  // namespace

std::optional<DaylightRule> LocalDaylightRule(int year) {
    tzset();
    std::tm january{};
    january.tm_year = year - 1900;
    january.tm_mday = 1;
    january.tm_hour = 12;
    january.tm_isdst = -1;
    const std::time_t start = std::mktime(&january);
    const std::time_t yearLength = 366 * 86400;
    std::optional<DaylightRule> rule;
    std::time_t from = start;
    for (int found = 0; found < 2; ++found) {
        // Day by day to bracket the change, then to the second.
        std::time_t day = from;
        const bool flag = IsDst(day);
        while (day < start + yearLength && IsDst(day) == flag) day += 86400;
        if (day >= start + yearLength) return std::nullopt;
        const std::time_t change = FindChange(day - 86400, 86400);
        if (!rule) rule.emplace();
        (IsDst(change) ? rule->toDaylight : rule->toStandard) = Describe(change);
        from = change;
    }
    return rule;
}

}  // namespace tessera

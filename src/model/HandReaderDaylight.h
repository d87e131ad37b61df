#pragma once
// The daylight-saving change dates a hand reader's setup takes for one year.

#include <optional>

#include "platform/DaylightSaving.h"

namespace tessera {

struct DaylightDate {
    int month = 0;
    int day = 0;
    int hour = 0;
    bool operator==(const DaylightDate&) const = default;
};

struct ReaderDaylightDates {
    DaylightDate toDaylight;
    DaylightDate toStandard;
    bool operator==(const ReaderDaylightDates&) const = default;
};

// The date in the year of the change's n-th weekday of its month (week 5: the last one).
DaylightDate ChangeDate(int year, const DaylightChange& change);
ReaderDaylightDates DaylightDates(int year, const DaylightRule& rule);

// From the computer's zone rules; nullopt when the zone keeps no daylight-saving time that
// year, so the reader's setup is left as it is.
std::optional<ReaderDaylightDates> LocalDaylightDates(int year);

}  // namespace tessera

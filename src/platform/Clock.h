#pragma once
// "Now" for the whole program, so tests can fix time.

#include <cstdint>

#include "platform/OleDate.h"

namespace tessera {

// The local date and time of a moment given as seconds since 1970-01-01 00:00 UTC, as Now()
// tells it.
OleDate LocalDateOfUnixSeconds(std::int64_t seconds);

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time.
    virtual OleDate Now() const = 0;
    OleDate Today() const { return DatePart(Now()); }
};

class SystemClock : public Clock {
public:
    OleDate Now() const override;
};

}  // namespace tessera

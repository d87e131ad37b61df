#pragma once
// "Now" for the whole program, so tests can fix time.

#include "platform/OleDate.h"

namespace tessera {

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

class FixedClock : public Clock {
public:
    explicit FixedClock(OleDate now) : now_(now) {}
    OleDate Now() const override { return now_; }
    void Set(OleDate now) { now_ = now; }

private:
    OleDate now_;
};

}  // namespace tessera

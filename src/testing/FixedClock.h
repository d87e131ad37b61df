#pragma once
// A clock for tests and benchmarks: it shows the moment it is set to.

#include "platform/Clock.h"

namespace tessera {

class FixedClock : public Clock {
public:
    explicit FixedClock(OleDate now) : now_(now) {}
    OleDate Now() const override { return now_; }
    void Set(OleDate now) { now_ = now; }

private:
    OleDate now_;
};

}  // namespace tessera

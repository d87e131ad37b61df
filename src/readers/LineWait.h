#pragma once
// Told while a line waits on a unit (a connection, an answer), so that a window can show the
// wait and let the person give it up instead of sitting through the time-out.

namespace tessera::readers {

class LineWait {
public:
    virtual ~LineWait() = default;
    // Called about every tenth of a second of a wait; false gives the wait up.
    virtual bool StillWaiting() = 0;
    // The wait is over, answered, timed out or given up.
    virtual void WaitEnded() = 0;
};

}  // namespace tessera::readers

#pragma once
// Programming one Vantor terminal on line: open the interface (three attempts), then its
// daylight-saving dates, clock, users, time zones, holidays and offline commands, each call
// repeated for a while when it fails, and the interface closed on every path.

#include <chrono>
#include <functional>

#include "catalog/TerminalSpec.h"
#include "model/Device.h"
#include "model/HandReaderDaylight.h"
#include "platform/Ui.h"
#include "readers/TerminalLink.h"

namespace tessera {

struct TerminalRetry {
    int connectAttempts = 3;
    std::chrono::milliseconds connectPause{300};
    // A failing call is repeated until this long after its first try, and at least once, so
    // an answer lost to the line's time-out (as long as this limit) is still asked again.
    std::chrono::milliseconds repeatLimit{3000};
    std::chrono::milliseconds repeatPause{100};
    std::function<void(std::chrono::milliseconds)> sleep;  // default: the thread sleeps
    std::function<std::chrono::steady_clock::time_point()> now;  // default: the steady clock
};

// The next change to daylight time and back after now, from the changes of now's year and the
// next (nullopt: the zone keeps no daylight-saving time that year).
readers::TerminalDaylight NextDaylightChanges(const CivilDateTime& now,
                                              const std::optional<ReaderDaylightDates>& thisYear,
                                              const std::optional<ReaderDaylightDates>& nextYear);

// A call to the terminal, logged and repeated while it fails as programming repeats it.
using RepeatedTerminalCall =
    std::function<bool(const std::string& operation, const std::function<bool()>& call)>;

// Opens the terminal's interface as programming does, runs the work on it and closes it again:
// errDeviceConnectFailed when the terminal never answered, errNoReplyFromController when the
// work failed.
Status WithTerminal(readers::TerminalLink& link, clsDBConnection& connection,
                    const clsDSVTR& terminal, TerminalRetry retry,
                    const std::function<bool(const RepeatedTerminalCall&)>& work);

// kSuccess, errDeviceConnectFailed when the terminal never answered, or
// errNoReplyFromController when a step failed after its repeats or the person stopped at the
// daylight-saving question.
Status ProgramTerminal(readers::TerminalLink& link, clsDBConnection& connection, Ui& ui,
                       clsDevice& Door, TerminalRetry retry = {});

}  // namespace tessera

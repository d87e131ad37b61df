#pragma once
// The options of every on-line link (hand readers and terminals) from the facility's settings,
// so programming, monitoring, setup and enrolment all reach a serial unit on the same device.

#include "base/Facility.h"
#include "readers/UnitLine.h"

namespace tessera::readers {

inline LinkOptions OnLineLinkOptions(const clsFacility& facility, LineWait* watcher = nullptr) {
    LinkOptions options{facility.HandReaderSerialDevice};
    options.watcher = watcher;
    return options;
}

}  // namespace tessera::readers

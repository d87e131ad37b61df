#pragma once
// What the collection did with one audit file.

#include <cstdint>
#include <string>

#include "store/AuditRecords.h"

namespace tessera {

// What the collection did with one file, for the person's summary.
struct AuditFileResult {
    std::string file;
    std::int64_t stored = 0;
    std::int64_t duplicates = 0;
    std::int64_t skipped = 0;  // lines or records that could not be read or stored
    // Lines set aside in keptIn to be stored once they can be (the monitor's events).
    std::int64_t kept = 0;
    std::string keptIn = {};
};

}  // namespace tessera

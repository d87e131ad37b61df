#pragma once
// The audit trails the simulated locks leave in the export folder after programming. The
// layouts are those the collection reads; docs/protocols.md describes them.

#include <filesystem>
#include <string>
#include <vector>

#include "sim/LockSimulator.h"

namespace tessera::sim {

struct TrailOptions {
    int events = 0;         // events per file
    bool damaged = false;   // add an unreadable line and a slot beyond the user list
    long long endTime = 0;  // the last event, seconds since 1970 (no time zone)
};

// An unresolved file (FFFGGGDD.Ann) per door with a ".D" program file: every fourth event
// has no user, the others walk the slots 1, 2, ... of the door's user list.
void WriteUnresolvedTrails(const std::filesystem::path& folder,
                           const std::vector<ProgrammedDoor>& doors, const TrailOptions& options);
// A resolved file (FFFGGGDD.Rnn) per such door, names written out; every fifth event is
// preceded by an "Invalid User Attempt" line.
void WriteResolvedTrails(const std::filesystem::path& folder,
                         const std::vector<ProgrammedDoor>& doors, const TrailOptions& options);

// A Palmgate QM file (FFFGGGDD.Jnn) per door with a ".E" program file: one "Identity Verified"
// event per hand reader user ID, a second apart, the last at endTime.
void WritePalmgateTrails(const std::filesystem::path& folder,
                         const std::vector<ProgrammedDoor>& doors,
                         const std::vector<std::string>& userIds, long long endTime);
// A Tarnex file (TARNxxxx.TXA, xxxx the lock's global ID in hex): a line "KEY,SECONDS" per
// key, a second apart, the last at endTime.
void WriteTarnexTrail(const std::filesystem::path& folder, int globalId,
                      const std::vector<std::string>& keys, long long endTime);

}  // namespace tessera::sim

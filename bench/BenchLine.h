#pragma once
// The one summary line every benchmark ends with, so ./run bench can be read at a glance.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include "base/Errors.h"

namespace tessera::bench {

// A bench that cannot read its site measures nothing: it stops.
inline void Require(Status status, const char* what) {
    if (status != kSuccess) throw std::runtime_error(std::string(what) + " failed");
}

// Wall-clock seconds of the work.
inline double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

inline void PrintBenchLine(const char* name, double ours, double baseline) {
    std::printf("BENCH %-16s ours %8.2f s   baseline %8.2f s   ratio %6.2fx   peak %5ld MB\n", name,
                ours, baseline, baseline > 0 ? ours / baseline : 0.0, PeakMegabytes());
}

}  // namespace tessera::bench

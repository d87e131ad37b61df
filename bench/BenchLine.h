#pragma once
// The one summary line every benchmark ends with, so ./run bench can be read at a glance.

#include <sys/resource.h>

#include <cstdio>

namespace tessera::bench {

inline long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

inline void PrintBenchLine(const char* name, double ours, double baseline) {
    std::printf("BENCH %-16s ours %8.2f s   baseline %8.2f s   ratio %6.2fx   peak %5ld MB\n", name, ours, baseline,
                baseline > 0 ? ours / baseline : 0.0, PeakMegabytes());
}

}  // namespace tessera::bench

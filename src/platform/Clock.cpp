/*
 * Converts Unix seconds and the current system time into local OleDate values using the C
 * library's local time rules.
 */
#include "platform/Clock.h"

#include <ctime>

namespace tessera {

OleDate LocalDateOfUnixSeconds(std::int64_t seconds) {
    constexpr OleDate kUnixEpoch = 25569.0;  // 1/1/1970 00:00:00
    const std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    // If localtime_r fails, the offset is 0 and the result is UTC; 86400 s at an offset of +3600
    // gives 25569 + 90000/86400 = 25570.0417.
    const long offset = localtime_r(&moment, &local) ? local.tm_gmtoff : 0;
    return kUnixEpoch + static_cast<double>(seconds + offset) / 86400.0;
}

OleDate SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ToOleDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec});
}

}  // namespace tessera

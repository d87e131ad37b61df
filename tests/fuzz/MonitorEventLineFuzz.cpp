// libFuzzer target: the monitor's event line parser takes any line without crashing, and an
// event it reads writes back as a line that reads as the same event.

#include "FuzzInput.h"
#include "audit/MonitorEventLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    const auto event = ParseMonitorEventLine(fuzz::Text(data, size));
    if (event) {
        const std::string line = MonitorEventLine(*event);
        const auto again = ParseMonitorEventLine(std::string_view(line).substr(0, line.size() - 2));
        if (!again || MonitorEventLine(*again) != line) __builtin_trap();
    }
    return 0;
}

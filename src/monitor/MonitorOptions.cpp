/*
 * Turns the monitor's argument list into MonitorOptions and reads the door list file. Every option
 * except --once takes the next argument as its value. Unknown options, missing values and bad
 * numbers make the whole parse fail. The door list keeps only the lines ParseDoorListLine accepts.
 */
#include "monitor/MonitorOptions.h"

#include "platform/Files.h"
#include "platform/TextUtil.h"

namespace tessera::monitor {
namespace {

// Returns false for an unknown option or a bad number. A repeated option simply overwrites the
// earlier value.
bool Apply(MonitorOptions& options, const std::string& option, const std::string& value) {
    if (option == "--doors")
        options.doors = value;
    else if (option == "--events")
        options.events = value;
    else if (option == "--mask")
        options.mask = value;
    else if (option == "--pid")
        options.pid = value;
    else if (option == "--serial-device")
        options.serialDevice = value;
    else if (option == "--interval-ms") {
        // The interval must be a whole number of at least 1 millisecond.
        const auto interval = ParseInteger<int>(value);
        if (!interval || *interval < 1) return false;
        options.interval = std::chrono::milliseconds(*interval);
    } else if (option == "--port") {
        const auto port = ParseInteger<int>(value);
        if (!port || *port < 1 || *port > 65535) return false;
        options.port = *port;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<MonitorOptions> ParseMonitorOptions(const std::vector<std::string>& arguments) {
    MonitorOptions options;
    // Presence is tracked separately because an empty mask is a valid value and cannot signal
    // absence.
    bool haveMask = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // --once is the only flag without a value.
        if (arguments[i] == "--once") {
            options.once = true;
            continue;
        }
        // An option that is last, with no argument after it, fails the parse.
        if (i + 1 >= arguments.size() || !Apply(options, arguments[i], arguments[i + 1]))
            return std::nullopt;
        haveMask = haveMask || arguments[i] == "--mask";
        ++i;
    }
    // An empty doors or events path counts as missing, even when the option was given.
    if (options.doors.empty() || options.events.empty() || !haveMask) return std::nullopt;
    return options;
}

std::optional<std::vector<MonitorDoorLine>> ReadDoorList(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadWholeFile(file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::vector<MonitorDoorLine> doors;
    for (auto& line : Split(text, '\n')) {
        // Removing the CR lets files with CR LF line endings parse the same as files with LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto door = ParseDoorListLine(line)) doors.push_back(std::move(*door));
    }
    return doors;
}

}  // namespace tessera::monitor

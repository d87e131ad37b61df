/*
 * Shared plumbing for the line simulator programs. Arguments are walked as flags or option-value
 * pairs into LineOptions. ServeLine then opens a TCP or pseudo-terminal server and serves the
 * units until a stop signal arrives. The state file is rewritten before serving, through the
 * callback Serve is given, and once more after Serve returns.
 */
#include "sim/LineCommand.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "platform/StopSignals.h"
#include "platform/TextUtil.h"
#include "sim/HandReaderServer.h"

namespace tessera::sim {
namespace {

HandReaderServer Listen(const LineOptions& options) {
    if (options.pty) return HandReaderServer::OnPseudoTerminal();
    const auto colon = options.tcp.rfind(':');
    const auto port = ParseInteger<int>(std::string_view(options.tcp).substr(colon + 1));
    if (!port || *port < 0 || *port > 65535)
        throw std::invalid_argument("--tcp needs ADDRESS:PORT, not " + options.tcp);
    return HandReaderServer::OnTcp(options.tcp.substr(0, colon), *port);
}

// Written aside and renamed, so a reader of the file never sees half of it.
void WriteState(const std::filesystem::path& file, const std::string& state) {
    const auto temporary = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename. A failed flush throws first, so the
        // previous state file stays in place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << state;
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace

bool WalkOptions(const std::vector<std::string>& arguments,
                 const std::function<bool(const std::string&)>& flag,
                 const std::function<bool(const std::string&, const std::string&)>& valued) {
    // Example: for {"--pty", "--units", "1,2"}, flag takes --pty; --units is not a flag, so it
    // consumes "1,2" and i skips past it. An option left last with no value fails.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (flag(arguments[i])) continue;
        if (i + 1 >= arguments.size() || !valued(arguments[i], arguments[i + 1])) return false;
        ++i;
    }
    return true;
}

bool ParseUnits(const std::string& text, std::vector<int>& units) {
    // Clearing first replaces the default unit 0 rather than adding to it. "3,7" gives {3,7}, and
    // one bad piece fails the whole list.
    units.clear();
    for (const auto& piece : Split(text, ',')) {
        const auto unit = ParseInteger<int>(piece);
        if (!unit || *unit < 0 || *unit > readers::kHighestUnitAddress) return false;
        units.push_back(*unit);
    }
    return !units.empty();
}

std::optional<bool> ApplyLineOption(LineOptions& options, const std::string& option,
                                    const std::string& value) {
    if (option == "--tcp") {
        options.tcp = value;
        // Only the colon is checked here; the port's range is checked later, in Listen.
        return value.rfind(':') != std::string::npos;
    }
    if (option == "--units") return ParseUnits(value, options.units);
    if (option == "--state") {
        options.stateFile = value;
        return true;
    }
    return std::nullopt;
}

readers::ZelTimeRecord SimulatorNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, which is why 1900 and 1 are added below.
    localtime_r(&now, &local);
    return readers::TimeRecord({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, local.tm_sec});
}

int ServeLine(LineUnits& units, const LineOptions& options) {
    try {
        // Errors from any step below are caught and become a message on stderr and exit status 1;
        // a normal stop returns 0.
        CatchStopSignals();
        auto server = Listen(options);
        const auto save = [&] {
            if (!options.stateFile.empty()) WriteState(options.stateFile, units.Describe());
        };
        save();
        std::cout << "listening on " << server.Where() << std::endl;
        server.Serve(
            units, [] { return StopSignal() != 0; }, save);
        save();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tessera-sim: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace tessera::sim

/*
 * Runs the `terminal` subcommand. Arguments are walked into Options (line settings, faults and
 * queued events), and TerminalUnits is built from them. The events are queued on their units, and
 * the line is served until stopped. A parse failure, or an event for a unit not on the line,
 * prints usage instead.
 */
#include "sim/TerminalSimCommand.h"

#include <array>
#include <optional>
#include <utility>

#include "platform/TextUtil.h"
#include "sim/LineCommand.h"
#include "sim/TerminalUnits.h"
#include "sim/Usage.h"

namespace tessera::sim {

using readers::TerminalCommand;

namespace {

// Names accepted by --fail and --drop-answer, looked up through CommandNamed.
constexpr std::array<std::pair<const char*, TerminalCommand>, 13> kCommandNames{{
    {"identify", TerminalCommand::Identify},
    {"daylight", TerminalCommand::DaylightSaving},
    {"time", TerminalCommand::DateTime},
    {"clearusers", TerminalCommand::ClearUsers},
    {"user", TerminalCommand::SendUser},
    {"cleartimezones", TerminalCommand::ClearTimeZones},
    {"timezone", TerminalCommand::SendTimeZone},
    {"clearholidays", TerminalCommand::ClearHolidays},
    {"holiday", TerminalCommand::SendHoliday},
    {"clearoffline", TerminalCommand::ClearOfflineCommands},
    {"offline", TerminalCommand::SendOfflineCommand},
    {"setup", TerminalCommand::SendSetup},
    {"event", TerminalCommand::GetEvent},
}};

struct Options {
    // Defaults: loopback port 2001, unit 0, each terminal answers its first identify request, and
    // no events.
    LineOptions line{"127.0.0.1:2001"};
    TerminalFaults faults;
    std::vector<std::pair<int, readers::TerminalEvent>> events;  // by unit
};

int Usage(bool asked = false) {
    return PrintUsage(
        "usage: tessera-sim terminal [--tcp ADDRESS:PORT | --pty] [--units N,N...]\n"
        "                            [--state FILE] [--answer-from N] [--silent]\n"
        "                            [--fail COMMAND] [--drop-answer COMMAND]\n"
        "                            [--event UNIT:CODE:USER[,...]]\n"
        "  Answers as the Vantor terminals of one line at the unit addresses given\n"
        "  (default 0), on a loopback TCP port (default 127.0.0.1:2001; port 0 picks one)\n"
        "  or on a pseudo-terminal, and prints where: \"listening on ADDRESS:PORT\" or\n"
        "  \"listening on /dev/pts/N\". --state writes what the terminals hold to FILE\n"
        "  after each answer and at the end. --answer-from N answers a terminal's N-th\n"
        "  connection attempt first; --silent never answers one; --fail refuses one\n"
        "  command (identify, daylight, time, clearusers, user, cleartimezones, timezone,\n"
        "  clearholidays, holiday, clearoffline, offline, setup, event); --drop-answer\n"
        "  carries out a terminal's first request of one command but loses its answer,\n"
        "  answering the later ones. --event queues events for the monitor (USER: the\n"
        "  credential number, 0 for a door event).\n"
        "  Runs until SIGTERM or Ctrl-C.\n",
        asked);
}

// UNIT:CODE:USER, comma-separated.
bool ParseEvents(const std::string& text,
                 std::vector<std::pair<int, readers::TerminalEvent>>& events) {
    // Example: "1:5:42,2:0:0" queues two events, for unit 1 and unit 2. Each event is stamped with
    // SimulatorNow at parse time. Events are appended, so repeated --event options accumulate.
    // Units are checked later, by QueueEvent.
    for (const auto& item : Split(text, ',')) {
        const auto fields = Split(item, ':');
        if (fields.size() != 3) return false;
        const auto unit = ParseInteger<int>(fields[0]);
        const auto code = ParseInteger<std::uint8_t>(fields[1]);
        const auto user = ParseInteger<std::uint32_t>(fields[2]);
        if (!unit || !code || !user) return false;
        events.emplace_back(*unit, readers::TerminalEvent{SimulatorNow(), *code, *user});
    }
    return true;
}

bool Apply(Options& options, const std::string& option, const std::string& value) {
    // The shared line options go first; nullopt means the option is not one of them.
    if (const auto applied = ApplyLineOption(options.line, option, value)) return *applied;
    if (option == "--answer-from") {
        const auto from = ParseInteger<int>(value);
        // An invalid value is still stored, but the false result ends the parse, so it is never
        // used.
        options.faults.answerFrom = from.value_or(0);
        return from && *from >= 1;
    }
    if (option == "--fail") {
        options.faults.failing = CommandNamed(value, kCommandNames);
        return options.faults.failing.has_value();
    }
    if (option == "--drop-answer") {
        options.faults.dropping = CommandNamed(value, kCommandNames);
        return options.faults.dropping.has_value();
    }
    if (option == "--event") return ParseEvents(value, options.events);
    return false;
}

std::optional<Options> Parse(const std::vector<std::string>& arguments) {
    Options options;
    const auto flag = [&options](const std::string& option) {
        // The assignment yields true, so --pty counts as a known flag.
        if (option == "--pty") return options.line.pty = true;
        if (option == "--silent") {
            // --silent and --answer-from both set answerFrom, so whichever comes later on the
            // command line wins.
            options.faults.answerFrom = 0;
            return true;
        }
        return false;
    };
    const auto valued = [&options](const std::string& option, const std::string& value) {
        return Apply(options, option, value);
    };
    // Any unknown option or refused value makes the whole parse fail.
    if (!WalkOptions(arguments, flag, valued)) return std::nullopt;
    return options;
}

}  // namespace

int RunTerminal(const std::vector<std::string>& arguments) {
    // A help request is checked before parsing, so it works whatever the other arguments are.
    if (AsksForHelp(arguments)) return Usage(true);
    const auto options = Parse(arguments);
    if (!options) return Usage();
    TerminalUnits units(options->line.units, options->faults);
    for (const auto& [unit, event] : options->events) {
        // QueueEvent refuses an address that is not among --units.
        if (!units.QueueEvent(unit, event)) return Usage();
    }
    return ServeLine(units, options->line);
}

}  // namespace tessera::sim

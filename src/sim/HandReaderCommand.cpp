/*
 * Turns the arguments of the hand reader command into an Options value, builds HandReaderUnits
 * from it and hands the units to ServeLine until the program is stopped. Parsing runs through
 * WalkOptions with two callbacks: one for bare flags and one for options that take a value, which
 * goes to Apply and its ParseUser, ParseEvents and line-option helpers. The steps in RunHandReader
 * run in a fixed order. Help is checked first, then parsing, then a check that every flooding unit
 * is a listed unit. Users are enrolled and events queued only once the units exist, and serving
 * starts last.
 */
#include "sim/HandReaderCommand.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/TextUtil.h"
#include "sim/HandReaderUnits.h"
#include "sim/LineCommand.h"
#include "sim/Usage.h"

namespace tessera::sim {

using readers::Command;

namespace {

// Maps each name accepted by --fail to its command; CommandNamed looks a value up here, and the 15
// names match the list printed by Usage.
constexpr std::array<std::pair<const char*, Command>, 15> kCommandNames{{
    {"identify", Command::Identify},
    {"info", Command::GetReaderInfo},
    {"time", Command::SetTime},
    {"getsetup", Command::GetSetup},
    {"setup", Command::PutSetup},
    {"timezones", Command::SetTimeZoneTable},
    {"clear", Command::ClearUsers},
    {"idle", Command::EnterIdle},
    {"setbank", Command::SetBank},
    {"getbank", Command::GetBank},
    {"resume", Command::Resume},
    {"getuser", Command::GetUser},
    {"event", Command::GetEvent},
    {"enrol", Command::EnrollUser},
    {"delete", Command::DeleteUser},
}};

struct Options {
    LineOptions line{"127.0.0.1:3001"};
    int banks = 2;
    ReaderFaults faults;
    std::vector<readers::ZelUserRecord> enrolled;
    std::vector<std::pair<int, readers::ZelEvent>> events;  // by unit
};

// RunHandReader passes true only for a help request and calls this without an argument for bad
// arguments, so PrintUsage can tell the two apart for the exit status.
int Usage(bool asked = false) {
    return PrintUsage(
        "usage: tessera-sim handreader [--tcp ADDRESS:PORT | --pty] [--units N,N...]\n"
        "                              [--banks N] [--user ID:TEMPLATE] [--state FILE]\n"
        "                              [--silent] [--fail COMMAND] [--no-bank-count]\n"
        "                              [--event UNIT:CODE:ID[,...]] [--flood N,N...]\n"
        "  Answers as the hand readers of one line at the unit addresses given (default\n"
        "  0), on a loopback TCP port (default 127.0.0.1:3001; port 0 picks one) or on a\n"
        "  pseudo-terminal, and prints where: \"listening on ADDRESS:PORT\" or\n"
        "  \"listening on /dev/pts/N\". --user enrols a hand (TEMPLATE: 18 hex digits)\n"
        "  at every unit. --state writes the readers' state to FILE after each answer\n"
        "  and at the end. --silent never answers; --fail refuses one command (identify,\n"
        "  info, time, getsetup, setup, timezones, clear, idle, setbank, getbank, resume,\n"
        "  getuser, event, enrol, delete); --no-bank-count refuses the reader information.\n"
        "  --event queues events at a unit; the units given to --flood always have one\n"
        "  (Identity Unknown, stamped now), however many are taken.\n"
        "  Runs until SIGTERM or Ctrl-C.\n",
        asked);
}

// ID:TEMPLATE, the template as 18 hexadecimal digits.
bool ParseUser(const std::string& text, readers::ZelUserRecord& user) {
    // The length is checked before any digit is parsed: exactly two characters per template byte
    // must follow the colon, so a short or long template fails at once.
    const auto colon = text.find(':');
    if (colon == std::string::npos || text.size() - colon - 1 != 2 * readers::kTemplateBytes)
        return false;
    // The text before the colon is the user ID; zelTextToID returning nonzero rejects the whole
    // option.
    if (readers::zelTextToID(text.substr(0, colon), user.id) != 0) return false;
    // Byte i comes from the two characters starting at colon + 1 + 2i, read in base 16, so "AB" at
    // i = 0 gives 0xAB; one bad digit rejects the option.
    for (std::size_t i = 0; i < user.handTemplate.size(); ++i) {
        const std::string_view pair = std::string_view(text).substr(colon + 1 + 2 * i, 2);
        const auto byte = ParseInteger<std::uint8_t>(pair, 16);
        if (!byte) return false;
        user.handTemplate[i] = *byte;
    }
    return true;
}

// UNIT:CODE:ID, comma-separated.
bool ParseEvents(const std::string& text, std::vector<std::pair<int, readers::ZelEvent>>& events) {
    // Each comma-separated item must split into exactly three colon fields, e.g. "1:3:42" gives
    // unit 1, event code 3 and the ID read from "42".
    for (const auto& item : Split(text, ',')) {
        const auto fields = Split(item, ':');
        if (fields.size() != 3) return false;
        const auto unit = ParseInteger<int>(fields[0]);
        const auto code = ParseInteger<std::uint8_t>(fields[1]);
        // The event is built before validation so that zelTextToID can write straight into its ID;
        // it is stamped with the simulator's clock at parse time, not when it is later read.
        readers::ZelEvent event{SimulatorNow(), code.value_or(0), {}};
        // One bad field in any item makes the whole option fail, which makes Parse fail.
        if (!unit || !code || readers::zelTextToID(fields[2], event.id) != 0) return false;
        events.emplace_back(*unit, event);
    }
    return true;
}

// An option with a value; false when the option or its value is not known.
bool Apply(Options& options, const std::string& option, const std::string& value) {
    // An engaged result means ApplyLineOption recognised the option as a line option, and its
    // value says whether the value was accepted; only an unrecognised option falls through to the
    // checks below.
    if (const auto applied = ApplyLineOption(options.line, option, value)) return *applied;
    if (option == "--banks") {
        const auto banks = ParseInteger<int>(value);
        // An unparseable value becomes 0 so that the range check rejects it; the 1 to 255 limit
        // keeps the count inside the byte it is later cast to in the reader information.
        options.banks = banks.value_or(0);
        return options.banks >= 1 && options.banks <= 255;
    }
    // emplace_back appends an empty record that ParseUser fills in place.
    if (option == "--user") return ParseUser(value, options.enrolled.emplace_back());
    if (option == "--fail") {
        // An unknown command name leaves failing empty, and the option is rejected.
        options.faults.failing = CommandNamed(value, kCommandNames);
        return options.faults.failing.has_value();
    }
    if (option == "--event") return ParseEvents(value, options.events);
    if (option == "--flood") return ParseUnits(value, options.faults.flooding);
    return false;
}

std::optional<Options> Parse(const std::vector<std::string>& arguments) {
    Options options;
    // The lambda returns true only for the three options that take no value; each assignment of
    // true also serves as that result.
    const auto flag = [&options](const std::string& option) {
        if (option == "--pty") return options.line.pty = true;
        if (option == "--silent") return options.faults.silent = true;
        if (option == "--no-bank-count") return options.faults.noBankCount = true;
        return false;
    };
    const auto valued = [&options](const std::string& option, const std::string& value) {
        return Apply(options, option, value);
    };
    // A rejected flag or value from either callback makes WalkOptions fail, and the whole command
    // line is refused.
    if (!WalkOptions(arguments, flag, valued)) return std::nullopt;
    return options;
}

// Every --flood unit is one of --units.
bool FloodsKnownUnits(const Options& options) {
    // This check runs after parsing because --flood and --units may appear in either order, e.g.
    // --flood 3 with --units 0,1 is refused.
    const auto& units = options.line.units;
    return std::all_of(
        options.faults.flooding.begin(), options.faults.flooding.end(),
        [&units](int unit) { return std::find(units.begin(), units.end(), unit) != units.end(); });
}

}  // namespace

int RunHandReader(const std::vector<std::string>& arguments) {
    if (AsksForHelp(arguments)) return Usage(true);
    const auto options = Parse(arguments);
    // A parse failure or a flooding unit that is not on the line both end in the usage text.
    if (!options || !FloodsKnownUnits(*options)) return Usage();
    HandReaderUnits units(options->line.units, options->faults, options->banks);
    // Users given with --user are enrolled at every unit before serving starts, as if enrolled at
    // the reader itself.
    for (const auto& user : options->enrolled) units.Enrol(user);
    for (const auto& [unit, event] : options->events) {
        // QueueEvent returns false for a unit address not on the line, and that is treated as a
        // usage error.
        if (!units.QueueEvent(unit, event)) return Usage();
    }
    // ServeLine runs until the program is stopped, and its result is the command's exit status.
    return ServeLine(units, options->line);
}

}  // namespace tessera::sim

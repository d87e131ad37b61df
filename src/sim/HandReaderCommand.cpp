#include "sim/HandReaderCommand.h"

#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/StopSignals.h"
#include "platform/TextUtil.h"
#include "sim/HandReaderServer.h"

namespace tessera::sim {

using readers::Command;

namespace {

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
    std::string tcp = "127.0.0.1:3001";
    bool pty = false;
    std::vector<int> units{0};
    int banks = 2;
    ReaderFaults faults;
    std::vector<readers::ZelUserRecord> enrolled;
    std::vector<std::pair<int, readers::ZelEvent>> events;  // by unit
    std::string stateFile;
};

int Usage() {
    std::cerr
        << "usage: tessera-sim handreader [--tcp ADDRESS:PORT | --pty] [--units N,N...]\n"
           "                              [--banks N] [--user ID:TEMPLATE] [--state FILE]\n"
           "                              [--silent] [--fail COMMAND] [--no-bank-count]\n"
           "                              [--event UNIT:CODE:ID[,...]]\n"
           "  Answers as the hand readers of one line at the unit addresses given (default\n"
           "  0), on a loopback TCP port (default 127.0.0.1:3001; port 0 picks one) or on a\n"
           "  pseudo-terminal, and prints where: \"listening on ADDRESS:PORT\" or\n"
           "  \"listening on /dev/pts/N\". --user enrols a hand (TEMPLATE: 18 hex digits)\n"
           "  at every unit. --state writes the readers' state to FILE after each answer\n"
           "  and at the end. --silent never answers; --fail refuses one command (identify,\n"
           "  info, time, getsetup, setup, timezones, clear, idle, setbank, getbank, resume,\n"
           "  getuser, event, enrol, delete); --no-bank-count refuses the reader information.\n"
           "  Runs until SIGTERM or Ctrl-C.\n";
    return 2;
}

// ID:TEMPLATE, the template as 18 hexadecimal digits.
bool ParseUser(const std::string& text, readers::ZelUserRecord& user) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || text.size() - colon - 1 != 2 * readers::kTemplateBytes)
        return false;
    if (readers::zelTextToID(text.substr(0, colon), user.id) != 0) return false;
    for (std::size_t i = 0; i < user.handTemplate.size(); ++i) {
        const std::string_view pair = std::string_view(text).substr(colon + 1 + 2 * i, 2);
        const auto byte = ParseInteger<std::uint8_t>(pair, 16);
        if (!byte) return false;
        user.handTemplate[i] = *byte;
    }
    return true;
}

bool ParseUnits(const std::string& text, std::vector<int>& units) {
    units.clear();
    for (const auto& piece : Split(text, ',')) {
        const auto unit = ParseInteger<int>(piece);
        if (!unit || *unit < 0 || *unit > readers::kHighestUnitAddress) return false;
        units.push_back(*unit);
    }
    return !units.empty();
}

// Stamped now: the time the simulated readers took the events.
readers::ZelTimeRecord Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    return {byte(local.tm_year % 100), byte(local.tm_mon + 1), byte(local.tm_mday),
            byte(local.tm_hour),       byte(local.tm_min),     byte(local.tm_sec)};
}

// UNIT:CODE:ID, comma-separated.
bool ParseEvents(const std::string& text, std::vector<std::pair<int, readers::ZelEvent>>& events) {
    for (const auto& item : Split(text, ',')) {
        const auto fields = Split(item, ':');
        if (fields.size() != 3) return false;
        const auto unit = ParseInteger<int>(fields[0]);
        const auto code = ParseInteger<std::uint8_t>(fields[1]);
        readers::ZelEvent event{Now(), code.value_or(0), {}};
        if (!unit || !code || readers::zelTextToID(fields[2], event.id) != 0) return false;
        events.emplace_back(*unit, event);
    }
    return true;
}

bool ParseFailing(const std::string& name, ReaderFaults& faults) {
    for (const auto& [known, command] : kCommandNames) {
        if (name == known) {
            faults.failing = command;
            return true;
        }
    }
    return false;
}

// An option with a value; false when the option or its value is not known.
bool Apply(Options& options, const std::string& option, const std::string& value) {
    if (option == "--tcp") {
        options.tcp = value;
        return value.rfind(':') != std::string::npos;
    }
    if (option == "--units") return ParseUnits(value, options.units);
    if (option == "--banks") {
        const auto banks = ParseInteger<int>(value);
        options.banks = banks.value_or(0);
        return options.banks >= 1 && options.banks <= 255;
    }
    if (option == "--user") return ParseUser(value, options.enrolled.emplace_back());
    if (option == "--state") {
        options.stateFile = value;
        return true;
    }
    if (option == "--fail") return ParseFailing(value, options.faults);
    if (option == "--event") return ParseEvents(value, options.events);
    return false;
}

std::optional<Options> Parse(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& option = arguments[i];
        if (option == "--pty") {
            options.pty = true;
        } else if (option == "--silent") {
            options.faults.silent = true;
        } else if (option == "--no-bank-count") {
            options.faults.noBankCount = true;
        } else if (i + 1 >= arguments.size() || !Apply(options, option, arguments[i + 1])) {
            return std::nullopt;
        } else {
            ++i;
        }
    }
    return options;
}

HandReaderServer Listen(const Options& options) {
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
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << state;
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace

int RunHandReader(const std::vector<std::string>& arguments) {
    const auto options = Parse(arguments);
    if (!options) return Usage();
    try {
        CatchStopSignals();
        HandReaderUnits units(options->units, options->faults, options->banks);
        for (const auto& user : options->enrolled) units.Enrol(user);
        for (const auto& [unit, event] : options->events) {
            if (!units.QueueEvent(unit, event)) return Usage();
        }
        auto server = Listen(*options);
        const auto save = [&] {
            if (!options->stateFile.empty()) WriteState(options->stateFile, units.Describe());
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

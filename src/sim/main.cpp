// tessera-sim: device simulators. `tessera-sim lock` stands in for the transfer tool and the
// locks: started in the export folder (as the transfer tool is), it checks Capindex.ndx and the
// door program files and records every door as programmed in Ferry.log. `tessera-sim handreader`
// answers as the hand readers of one line (sim/HandReaderCommand.h), `tessera-sim terminal` as
// the Vantor terminals of one (sim/TerminalSimCommand.h), `tessera-sim keyreader` as the Tarnex
// key reader (sim/KeyReaderCommand.h). As the transfer tool with "/e" it plays the programmer
// reading an iButton (sim/ProgrammerPlay.h).

#include <chrono>
#include <iostream>
#include <string>

#include "base/Version.h"
#include "platform/TextUtil.h"
#include "sim/AuditTrails.h"
#include "sim/HandReaderCommand.h"
#include "sim/KeyReaderCommand.h"
#include "sim/LockSimulator.h"
#include "sim/ProgrammerPlay.h"
#include "sim/TerminalSimCommand.h"
#include "sim/Usage.h"

namespace {

// Prints the lock simulator's usage text and returns main's exit status: by default it is reported
// as wrong usage (stderr, 2), with asked true as a help answer (stdout, 0).
int Usage(bool asked = false) {
    return tessera::sim::PrintUsage(
        "usage: tessera-sim lock [--export DIR] [--time SECONDS] [--audits N] [--resolved N]\n"
        "                        [--damaged] [--palmgate ID,ID...] [--tarnex GLOBALID:KEY,KEY...]\n"
        "                        [--ibutton NUMBER] [--ibutton-delay MS] [--stale]\n"
        "                        [/s /w /spDRIVE /m /e ...]\n"
        "  Checks Capindex.ndx and the door files in DIR (default: the current folder) and\n"
        "  records each door in DIR/Ferry.log, section [Programmed Locks]. The transfer\n"
        "  tool's own switches (/s, /w, /sp..., /m) are accepted and ignored, so the program\n"
        "  can be set as TransferTool; \"lock\" may then be left out.\n"
        "  --audits N leaves an unresolved audit file (.Ann) of N events per door file,\n"
        "  --resolved N a resolved one (.Rnn); the last event is at --time. --damaged adds an\n"
        "  unreadable line (and, in unresolved files, a slot beyond the user list).\n"
        "  --palmgate leaves a Palmgate QM file (.Jnn) per controller with one Identity\n"
        "  Verified event per hand reader user ID; --tarnex (repeatable) a Tarnex file\n"
        "  TARNxxxx.TXA for the lock's global ID with one line per key.\n"
        "  With /e and /spDRIVE it plays the programmer reading an iButton instead: the\n"
        "  folder DRIVE goes away (renamed DRIVE.away) and comes back --ibutton-delay MS\n"
        "  later (default 1000) with put12377.btn: the time stamp of get12345.btn (with\n"
        "  --stale another one) and --ibutton NUMBER (default a sample number).\n"
        "       tessera-sim handreader --help   simulated hand readers on a line\n"
        "       tessera-sim terminal --help     simulated Vantor terminals on a line\n"
        "       tessera-sim keyreader --help    the simulated Tarnex key reader\n"
        "       tessera-sim --version\n",
        asked);
}

// Stores the option's whole number in target; false, after saying so, when it is not one.
template <typename T>
bool ReadNumber(const std::string& option, const std::string& text, T& target) {
    // T is deduced from target, so --time is parsed into the long long now, --audits into the
    // events count and --ibutton-delay into the delay; target is left untouched when the text is
    // refused.
    const auto value = tessera::ParseInteger<T>(text);
    if (!value) {
        std::cerr << "tessera-sim: " << option << " needs a whole number, not \"" << text << "\"\n";
        return false;
    }
    target = *value;
    return true;
}

}  // namespace

// Subcommands are matched only as the first argument and get the arguments after their own name;
// everything else is the lock simulation or, with /e, the programmer play.
int main(int argc, char** argv) {
    // These checks come before the help test, so "handreader --help" reaches that command's own
    // usage instead of this one's.
    if (argc > 1 && std::string(argv[1]) == "handreader")
        return tessera::sim::RunHandReader(std::vector<std::string>(argv + 2, argv + argc));
    if (argc > 1 && std::string(argv[1]) == "terminal")
        return tessera::sim::RunTerminal(std::vector<std::string>(argv + 2, argv + argc));
    if (argc > 1 && std::string(argv[1]) == "keyreader")
        return tessera::sim::RunKeyReader(std::vector<std::string>(argv + 2, argv + argc));
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // --version counts only as the sole argument: "--version --damaged" goes on to the option
    // loop, where --version is an unknown option and ends in a usage error with status 2.
    if (arguments == std::vector<std::string>{"--version"}) {
        std::cout << "tessera-sim (Corvane Tessera) " << tessera::kProgramVersion << "\n";
        return 0;
    }
    // A help switch anywhere wins over every other argument, even after "lock" or a bad option.
    if (tessera::sim::AsksForHelp(arguments)) return Usage(true);
    // Defaults: the current folder as export folder, as the transfer tool starts there, and the
    // present time in Unix seconds; --export and --time replace them.
    std::filesystem::path folder = std::filesystem::current_path();
    long long now = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // "lock" may be left out, so the program itself can be the TransferTool setting.
    tessera::sim::TrailOptions unresolved;
    tessera::sim::TrailOptions resolved;
    bool damaged = false;
    std::vector<std::string> handIds;
    std::vector<std::pair<int, std::vector<std::string>>> tarnexTrails;
    tessera::sim::ProgrammerPlay play;
    bool readIButton = false;
    std::string drive;
    // "lock" is skipped only in first position; anywhere else it is an argument that does not
    // start with '/' and so is wrong usage.
    const int first = argc > 1 && std::string(argv[1]) == "lock" ? 2 : 1;
    for (int i = first; i < argc; ++i) {
        const std::string argument = argv[i];
        // Each option that takes a value needs one more argument; "--export" as the last argument
        // fails this test and ends in the final branch, where it is wrong usage because it does
        // not start with '/'.
        if (argument == "--export" && i + 1 < argc) {
            folder = argv[++i];
        } else if (argument == "--time" && i + 1 < argc) {
            if (!ReadNumber(argument, argv[++i], now)) return Usage();
        } else if (argument == "--audits" && i + 1 < argc) {
            if (!ReadNumber(argument, argv[++i], unresolved.events)) return Usage();
        } else if (argument == "--resolved" && i + 1 < argc) {
            if (!ReadNumber(argument, argv[++i], resolved.events)) return Usage();
        } else if (argument == "--damaged") {
            damaged = true;
        } else if (argument == "--palmgate" && i + 1 < argc) {
            // A later --palmgate replaces the earlier list, while --tarnex below adds one trail
            // per use.
            handIds = tessera::Split(argv[++i], ',');
        } else if (argument == "--tarnex" && i + 1 < argc) {
            // GLOBALID:KEY,KEY...
            const std::string value = argv[++i];
            // "12:AB,CD" gives global ID 12 with keys AB and CD; no colon, or no whole number
            // before it, is wrong usage.
            const auto colon = value.find(':');
            int globalId = 0;
            if (colon == std::string::npos ||
                !ReadNumber(argument, value.substr(0, colon), globalId)) {
                return Usage();
            }
            tarnexTrails.emplace_back(globalId, tessera::Split(value.substr(colon + 1), ','));
        } else if (argument == "--ibutton" && i + 1 < argc) {
            play.ibutton = argv[++i];
        } else if (argument == "--ibutton-delay" && i + 1 < argc) {
            // A negative delay is refused like a non-number.
            if (!ReadNumber(argument, argv[++i], play.delayMs) || play.delayMs < 0) return Usage();
        } else if (argument == "--stale") {
            play.stale = true;
        } else if (argument == "/e") {
            readIButton = true;
        } else if (argument.rfind("/sp", 0) == 0) {
            drive = argument.substr(3);
        } else if (argument.empty() || argument[0] != '/') {
            return Usage();
        }
    }
    // Failures while reading or writing files give status 1, apart from the status 2 of wrong
    // usage.
    try {
        // /e decides the mode on its own: the export folder is not read, Ferry.log is not written
        // and the trail options are not used; a drive from /sp is required.
        if (readIButton) {
            if (drive.empty()) return Usage();
            tessera::sim::PlayProgrammerRead(drive, play);
            std::cout << "programmer away from " << drive << "\n";
            return 0;
        }
        // The doors are read once and the same list feeds Ferry.log, every trail writer and the
        // printed list.
        const auto doors = tessera::sim::ReadExport(folder);
        tessera::sim::RecordProgrammed(folder, doors, now);
        // Damage and end time are copied into both options only after all arguments are read, so
        // --damaged and --time apply wherever they appear on the line.
        for (auto* options : {&unresolved, &resolved}) {
            options->damaged = damaged;
            options->endTime = now;
        }
        // Each trail kind is written only when its event count came out above zero.
        if (unresolved.events > 0) tessera::sim::WriteUnresolvedTrails(folder, doors, unresolved);
        if (resolved.events > 0) tessera::sim::WriteResolvedTrails(folder, doors, resolved);
        if (!handIds.empty()) tessera::sim::WritePalmgateTrails(folder, doors, handIds, now);
        for (const auto& [globalId, keys] : tarnexTrails) {
            tessera::sim::WriteTarnexTrail(folder, globalId, keys, now);
        }
        // The doors are listed only after every file was written, so a failure prints none of
        // them.
        for (const auto& door : doors)
            std::cout << "programmed " << door.key << " " << door.name << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tessera-sim: " << error.what() << "\n";
        return 1;
    }
}

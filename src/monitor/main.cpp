// tessera-monitor: polls the on-line hand readers of a door list and appends the events the
// mask keeps to the events file (docs/protocols.md, "The hand reader monitor"). It tells the
// program what happens on stdout, one line each: "message TEXT", "pause" or "stop".

#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "base/Version.h"
#include "monitor/MonitorOptions.h"
#include "monitor/ReaderPoller.h"
#include "platform/Files.h"
#include "platform/StopSignals.h"
#include "readers/NetworkHandReaderLink.h"
#include "readers/NetworkTerminalLink.h"

namespace {

using tessera::monitor::MonitorOptions;

// Asked for with --help the usage text is the answer (stdout, status 0), else wrong usage.
int Usage(bool asked = false) {
    const tessera::monitor::PollLimits limits;
    (asked ? std::cout : std::cerr)
        << "usage: tessera-monitor --doors FILE --events FILE --mask MASK [--pid FILE]\n"
           "                       [--serial-device PATTERN] [--interval-ms N] [--once]\n"
           "                       [--port N]\n"
           "  Every interval (default 1000 ms) opens each reader line of the door list in\n"
           "  turn, takes up to "
        << limits.share
        << " waiting events, appends those whose mask position is\n"
           "  \"1\" to the events file and closes the line again; the rest wait for the\n"
           "  next round. A reader that gives that many in "
        << limits.floodRounds
        << " rounds in a row always has\n"
           "  one: it is dropped with a message. --once polls one round and ends. Ends\n"
           "  with 0 on SIGTERM or Ctrl-C. --port is accepted; each TCP line of the door\n"
           "  list names its own port. A serial line's port index i is the device\n"
           "  PATTERN with {index} replaced by i (default /dev/ttyS{index}).\n"
           "       tessera-monitor --version\n";
    return asked ? 0 : 2;
}

void Tell(const std::string& line) { std::cout << line << std::endl; }

bool Stopping() { return tessera::StopSignal() != 0; }

// Sleeps for the interval unless a stop signal comes first.
void Wait(std::chrono::milliseconds interval) {
    pollfd stop{tessera::StopSignalDescriptor(), POLLIN, 0};
    poll(&stop, 1, static_cast<int>(interval.count()));
}

// The pid file names this process while it runs.
class PidFile {
public:
    explicit PidFile(std::filesystem::path file) : file_(std::move(file)) {
        if (!file_.empty()) tessera::WriteFileAtomic(file_, std::to_string(getpid()) + "\n");
    }
    ~PidFile() {
        std::error_code error;
        if (!file_.empty()) std::filesystem::remove(file_, error);
    }
    PidFile(const PidFile&) = delete;
    PidFile& operator=(const PidFile&) = delete;

private:
    std::filesystem::path file_;
};

int Run(const MonitorOptions& options) {
    const auto doors = tessera::monitor::ReadDoorList(options.doors);
    if (!doors || doors->empty()) {
        Tell("stop");
        return 1;
    }
    PidFile pid(options.pid);
    const tessera::readers::LinkOptions link{options.serialDevice};
    tessera::readers::NetworkHandReaderLink handReaders(link);
    tessera::readers::NetworkTerminalLink terminals(link);
    tessera::monitor::ReaderPoller poller({handReaders, terminals}, *doors, options.events,
                                          options.mask, Tell, Stopping);
    while (!Stopping()) {
        const auto round = poller.PollRound();
        if (options.once) return round.paused ? 1 : 0;
        Wait(options.interval);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments == std::vector<std::string>{"--help"}) return Usage(true);
    if (arguments == std::vector<std::string>{"--version"}) {
        std::cout << "tessera-monitor (Corvane Tessera) " << tessera::kProgramVersion << "\n";
        return 0;
    }
    const auto options = tessera::monitor::ParseMonitorOptions(arguments);
    if (!options) return Usage();
    try {
        tessera::CatchStopSignals();
        return Run(*options);
    } catch (const std::exception& error) {
        std::cerr << "tessera-monitor: " << error.what() << "\n";
        return 1;
    }
}

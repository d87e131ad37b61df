#pragma once
// One polling round of the monitor: each reader's line is opened in turn, its waiting events
// taken up to its share and written to the events file, and the line closed again, so the
// program can reach the readers between rounds and no reader holds the others up.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/MonitorDoors.h"
#include "audit/MonitorEventLine.h"
#include "readers/HandReaderLink.h"
#include "readers/ReaderLinks.h"
#include "readers/TerminalLink.h"

namespace tessera::monitor {

struct PollLimits {
    // Events taken from one reader in a round; the rest wait for the next round.
    std::size_t share = 100;
    // A reader that fills its share this many rounds in a row (10,000 events without running
    // dry, far more than a backlog) always has an event: it is polled no more.
    int floodRounds = 100;
};

struct RoundResult {
    std::size_t taken = 0;  // events the readers handed out, kept or masked
    bool paused = false;    // the events file could not be written
};

class ReaderPoller {
public:
    // report gets each line for the program ("message TEXT", "pause"); stop is asked between
    // events.
    ReaderPoller(readers::ReaderLinks links, std::vector<MonitorDoorLine> doors,
                 std::filesystem::path events, std::string mask,
                 std::function<void(const std::string&)> report, std::function<bool()> stop,
                 PollLimits limits = {});

    RoundResult PollRound();

private:
    struct ReaderState {
        bool answering = true;
        int fullRounds = 0;  // rounds in a row it filled its share
        bool dropped = false;
    };

    // Takes up to a share of the reader's events; false when the reader did not answer.
    bool Drain(const MonitorDoorLine& door, RoundResult& round);
    // A line whose unit does not speak the hand readers' protocol is a terminal's.
    bool DrainTerminal(const MonitorDoorLine& door, RoundResult& round, std::size_t taken);
    // Keeps the event line; false when the file could not take it.
    bool Keep(const MonitorEvent& event, RoundResult& round);
    readers::ZelHandle Open(const MonitorDoorLine& door);
    void Close(const MonitorDoorLine& door, readers::ZelHandle channel);
    // Writes the event taken but not yet written; false (after asking to pause) when it fails.
    bool WritePending();
    void Answered(std::size_t index, bool answered);
    void CountShare(std::size_t index, std::size_t taken);

    readers::HandReaderLink& link_;
    readers::TerminalLink& terminals_;
    std::vector<MonitorDoorLine> doors_;
    std::vector<ReaderState> states_;
    std::filesystem::path events_;
    std::string mask_;
    std::function<void(const std::string&)> report_;
    std::function<bool()> stop_;
    PollLimits limits_;
    std::optional<std::string> pending_;
    bool paused_ = false;
};

// Where a reader is, for messages: "10.0.0.7:3001 unit 1", "serial port 2 unit 1".
std::string ReaderPlace(const MonitorDoorLine& door);

}  // namespace tessera::monitor

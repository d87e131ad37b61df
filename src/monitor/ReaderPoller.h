#pragma once
// One polling round of the monitor: each reader's line is opened, every waiting event taken
// and written to the events file, and the line closed again, so the program can reach the
// readers between rounds.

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
                 std::function<void(const std::string&)> report, std::function<bool()> stop);

    RoundResult PollRound();

private:
    // False when the reader did not answer.
    bool Drain(const MonitorDoorLine& door, RoundResult& round);
    // A line whose unit does not speak the hand readers' protocol is a terminal's.
    bool DrainTerminal(const MonitorDoorLine& door, RoundResult& round);
    // Keeps the event line; false when the file could not take it.
    bool Keep(const MonitorEvent& event, RoundResult& round);
    readers::ZelHandle Open(const MonitorDoorLine& door);
    void Close(const MonitorDoorLine& door, readers::ZelHandle channel);
    // Writes the event taken but not yet written; false (after asking to pause) when it fails.
    bool WritePending();
    void Answered(std::size_t index, bool answered);

    readers::HandReaderLink& link_;
    readers::TerminalLink& terminals_;
    std::vector<MonitorDoorLine> doors_;
    std::vector<bool> answering_;
    std::filesystem::path events_;
    std::string mask_;
    std::function<void(const std::string&)> report_;
    std::function<bool()> stop_;
    std::optional<std::string> pending_;
    bool paused_ = false;
};

// Where a reader is, for messages: "10.0.0.7:3001 unit 1", "serial port 2 unit 1".
std::string ReaderPlace(const MonitorDoorLine& door);

}  // namespace tessera::monitor

#pragma once
// The Vantor terminals of one simulated line: what each was sent (setup, clock, daylight-saving
// dates, users, time zones, holidays, offline commands) and its events for the monitor.
// Faults are chosen up front. A record sent again under a number the terminal holds replaces
// that record, so a send repeated after a lost answer leaves one copy.

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "readers/TerminalCommands.h"
#include "readers/TerminalRecords.h"
#include "sim/LineUnits.h"

namespace tessera::sim {

struct SimulatedTerminal {
    std::string setup;
    std::optional<readers::ZelTimeRecord> clock;
    std::optional<readers::TerminalDaylight> daylight;
    std::vector<TerminalUser> users;
    std::vector<TerminalTimeZone> timeZones;
    std::vector<TerminalHoliday> holidays;
    std::vector<TerminalOfflineCommand> offlineCommands;
    std::deque<readers::TerminalEvent> events;
    int identifyRequests = 0;
    bool answerDropped = false;  // the answer TerminalFaults::dropping names was lost
};

struct TerminalFaults {
    int answerFrom = 1;  // the first identify request a terminal answers; 0: never
    std::optional<readers::TerminalCommand> failing;  // this command is answered "refused"
    // The first request of this command is carried out but its answer is lost.
    std::optional<readers::TerminalCommand> dropping;
};

class TerminalUnits final : public LineUnits {
public:
    TerminalUnits(const std::vector<int>& addresses, TerminalFaults faults);

    bool QueueEvent(int address, const readers::TerminalEvent& event);
    std::optional<readers::Frame> Answer(const readers::Frame& request) override;
    std::optional<SimulatedTerminal> Terminal(int address) const;
    std::string Describe() const override;

private:
    readers::AnswerStatus Handle(SimulatedTerminal& terminal, readers::TerminalCommand command,
                                 const readers::Bytes& payload, readers::Bytes& data) const;

    mutable std::mutex mutex_;
    std::map<int, SimulatedTerminal> terminals_;
    TerminalFaults faults_;
};

}  // namespace tessera::sim

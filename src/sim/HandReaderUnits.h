#pragma once
// The hand readers of one simulated line: each unit's clock, setup block, time zone table,
// data banks and enrolled users, and the answer each request gets. Faults are chosen up front.

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "readers/HandReaderCommands.h"
#include "readers/HandReaderFrame.h"
#include "readers/HandReaderRecords.h"
#include "sim/LineUnits.h"

namespace tessera::sim {

struct SimulatedReader {
    std::optional<readers::ZelTimeRecord> clock;
    readers::ZelSetupRecord setup{};
    readers::ZelTimeZoneTable table;
    std::map<int, readers::ZelBank> banks;
    std::map<std::string, readers::ZelUserRecord> users;  // by ID text
    std::deque<readers::ZelEvent> events;
    bool idle = false;
};

struct ReaderFaults {
    bool silent = false;                           // no unit ever answers
    std::optional<readers::Command> failing = {};  // this command is answered "refused"
    bool noBankCount = false;                      // the reader information is refused
    std::vector<int> flooding = {};                // these units always have an event
};

class HandReaderUnits final : public LineUnits {
public:
    HandReaderUnits(const std::vector<int>& addresses, ReaderFaults faults, int bankCount = 2);

    // Enrols the user at every unit, as a hand enrolled at the reader itself.
    void Enrol(const readers::ZelUserRecord& user);
    void QueueEvent(const readers::ZelEvent& event);
    // At one unit only; false when no unit has that address.
    bool QueueEvent(int address, const readers::ZelEvent& event);
    std::optional<readers::Frame> Answer(const readers::Frame& request) override;
    std::optional<SimulatedReader> Reader(int address) const;
    std::string Describe() const override;

private:
    // A flooding unit's queue never runs dry.
    void Flood(int address, SimulatedReader& reader) const;
    readers::AnswerStatus Handle(SimulatedReader& reader, readers::Command command,
                                 const readers::Bytes& payload, readers::Bytes& data) const;

    mutable std::mutex mutex_;
    std::map<int, SimulatedReader> readers_;
    ReaderFaults faults_;
    int bankCount_;
};

}  // namespace tessera::sim

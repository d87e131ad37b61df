/*
 * Polls each door list line in turn for one round, writing the readers' events to the events file.
 * For each line, Drain opens the channel and tries the hand reader protocol. When the unit refuses
 * that protocol, DrainTerminal retries it as a terminal. Each event is held in pending_ until
 * AppendEventLine succeeds; if writing fails, the round pauses and the event is retried at the
 * start of the next round. Per-reader state records answering changes, so each change is reported
 * once, and drops a reader that fills its share too many rounds in a row.
 */
#include "monitor/ReaderPoller.h"

#include "audit/AuditMask.h"
#include "audit/MonitorEventLine.h"
#include "audit/PalmgateAudits.h"
#include "base/Texts.h"
#include "monitor/EventFile.h"
#include "platform/TextUtil.h"

namespace tessera::monitor {

using namespace readers;

namespace {

constexpr int kSerialBitRate = 9600;
// Reader times carry a two-digit year; for example, 24 becomes 2024.
constexpr int kCentury = 2000;

// The event as the events file names it: by its reader, not its door.
MonitorEvent EventAt(const MonitorDoorLine& door, const ZelTimeRecord& t, int code,
                     std::optional<std::string> id) {
    // Door and type are cleared so that events from one reader serving several door lines name
    // only the reader.
    MonitorDoorLine reader = door;
    reader.door = 0;
    reader.type = 0;
    return {reader,
            {kCentury + t.year, t.month, t.day, t.hour, t.minute, t.second},
            code,
            std::move(id)};
}

MonitorEvent EventOf(const MonitorDoorLine& door, const ZelEvent& event) {
    const std::string_view id(reinterpret_cast<const char*>(event.id.data()), event.id.size());
    return EventAt(door, event.time, event.code, PackedDigits(id));
}

MonitorEvent EventOf(const MonitorDoorLine& door, const TerminalEvent& event) {
    // A user number of 0 means no identified user, so the event carries no id.
    return EventAt(door, event.time, event.code,
                   event.user == 0 ? std::nullopt : std::optional(std::to_string(event.user)));
}

}  // namespace

std::string ReaderPlace(const MonitorDoorLine& door) {
    const std::string unit = " unit " + std::to_string(door.readerAddress);
    if (door.kind == 0) return door.address + ":" + std::to_string(door.port) + unit;
    return "serial port " + door.address + unit;
}

// states_ is sized from doors_ after doors_ has been moved in; this works because doors_ is
// declared before states_.
ReaderPoller::ReaderPoller(ReaderLinks links, std::vector<MonitorDoorLine> doors,
                           std::filesystem::path events, std::string mask,
                           std::function<void(const std::string&)> report,
                           std::function<bool()> stop, PollLimits limits)
    : link_(links.handReaders),
      terminals_(links.terminals),
      doors_(std::move(doors)),
      states_(doors_.size()),
      events_(std::move(events)),
      mask_(std::move(mask)),
      report_(std::move(report)),
      stop_(std::move(stop)),
      limits_(limits) {}

RoundResult ReaderPoller::PollRound() {
    RoundResult round;
    // The readers keep their events while the file cannot take them.
    if (!WritePending()) {
        round.paused = true;
        return round;
    }
    for (std::size_t i = 0; i < doors_.size() && !stop_() && !round.paused; ++i) {
        // A dropped reader stays skipped for the life of this poller.
        if (states_[i].dropped) continue;
        const std::size_t before = round.taken;
        Answered(i, Drain(doors_[i], round));
        // A round cut short by a pause does not count towards flooding.
        if (!round.paused) CountShare(i, round.taken - before);
    }
    return round;
}

bool ReaderPoller::Drain(const MonitorDoorLine& door, RoundResult& round) {
    const ZelHandle channel = Open(door);
    if (channel == 0) return false;
    ZelReaderInfo info;
    // Identifying the unit decides the protocol: any result other than kZelOk ends the hand reader
    // loop.
    const int identified = link_.zelSetHandReader(channel, door.readerAddress, info);
    bool answered = identified == kZelOk;
    std::size_t taken = 0;
    // A waiting flag of false means the reader has no more events. Masked events still count
    // against the share and the round.
    while (answered && taken < limits_.share && !stop_()) {
        ZelEvent event;
        bool waiting = false;
        answered = link_.GetEvent(channel, event, waiting) == kZelOk;
        if (!answered || !waiting) break;
        ++taken;
        ++round.taken;
        // Mask position code + 1 selects whether the event is written. Events not written are
        // still taken from the reader.
        if (GetStringBit(mask_, event.code + 1) && !Keep(EventOf(door, event), round)) break;
    }
    Close(door, channel);
    // The count taken so far carries into the terminal attempt, so both protocols share one quota.
    return identified == kZelRefused ? DrainTerminal(door, round, taken) : answered;
}

bool ReaderPoller::DrainTerminal(const MonitorDoorLine& door, RoundResult& round,
                                 std::size_t taken) {
    terminals_.SetTerminalAddress(door.readerAddress);
    const auto port = ParseInteger<int>(door.address);
    // A serial line's address is its port number; when that number does not parse, the line does
    // not answer.
    const bool open = door.kind == 0 ? terminals_.TCPInterfaceOpen(door.address, door.port)
                                     : port && terminals_.SerialInterfaceOpen(*port);
    bool answered = open;
    while (answered && taken < limits_.share && !stop_()) {
        TerminalEvent event;
        bool waiting = false;
        answered = terminals_.GetEvent(event, waiting);
        if (!answered || !waiting) break;
        ++taken;
        ++round.taken;
        if (!Keep(EventOf(door, event), round)) break;
    }
    if (open) terminals_.TCPInterfaceClose();
    return answered;
}

bool ReaderPoller::Keep(const MonitorEvent& event, RoundResult& round) {
    // The line is stored before it is written. If the write fails, the event the reader already
    // handed out is retried by the next WritePending and not lost.
    pending_ = MonitorEventLine(event);
    if (WritePending()) return true;
    round.paused = true;
    return false;
}

ZelHandle ReaderPoller::Open(const MonitorDoorLine& door) {
    if (door.kind == 0) return link_.zelInitWsock(door.address, door.port);
    const auto port = ParseInteger<int>(door.address);
    // Serial port n is the library's port index n - 1.
    const ZelHandle channel = port ? link_.zelInstallChannel(*port - 1) : 0;
    if (channel == 0 || link_.zelOpenDirectChannel(channel, kSerialBitRate) != kZelOk) return 0;
    return channel;
}

void ReaderPoller::Close(const MonitorDoorLine& door, ZelHandle channel) {
    if (door.kind == 0)
        link_.zelCloseWsock(channel);
    else
        link_.zelCloseChannel(channel);
}

bool ReaderPoller::WritePending() {
    if (!pending_) return true;
    if (!AppendEventLine(events_, *pending_)) {
        // Reported only on the change to paused, so a long outage sends one "pause".
        if (!paused_) report_("pause");
        paused_ = true;
        return false;
    }
    pending_.reset();
    // The resumed message is sent only after a pause, not after every successful write.
    if (paused_) report_("message " + Text(0, "Monitor events are written again"));
    paused_ = false;
    return true;
}

void ReaderPoller::Answered(std::size_t index, bool answered) {
    // Reported only on change. Because every reader starts as answering, the first round reports
    // only the readers that fail.
    if (states_[index].answering == answered) return;
    states_[index].answering = answered;
    const std::string text =
        answered ? Text(0, "Reader answers again: ") : Text(0, "Reader not answering: ");
    report_("message " + text + ReaderPlace(doors_[index]));
}

void ReaderPoller::CountShare(std::size_t index, std::size_t taken) {
    ReaderState& state = states_[index];
    // Any round below the share resets the run. With the defaults of 100 and 100, a reader is
    // dropped after 100 full rounds in a row.
    state.fullRounds = taken >= limits_.share ? state.fullRounds + 1 : 0;
    if (state.fullRounds < limits_.floodRounds) return;
    state.dropped = true;
    report_("message " + Text(0, "Reader dropped, it always has an event: ") +
            ReaderPlace(doors_[index]));
}

}  // namespace tessera::monitor

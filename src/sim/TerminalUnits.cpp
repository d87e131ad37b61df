/*
 * Holds one SimulatedTerminal per unit address and answers request frames under one mutex. Answer
 * finds the terminal and applies the identify and failing faults. Handle updates the terminal's
 * records, and then the dropping fault may suppress the answer. The answer frame's payload starts
 * with the status byte. Describe renders every terminal as text lines for the state file; Terminal
 * returns a copy for inspection.
 */
#include "sim/TerminalUnits.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <utility>

namespace tessera::sim {

using namespace readers;

namespace {

// Reported in the identify answer and enforced on SendUser.
constexpr std::uint32_t kUserCapacity = 10000;

// This range test relies on the command values running contiguously from Identify to GetEvent.
bool Known(std::uint8_t code) {
    return code >= static_cast<std::uint8_t>(TerminalCommand::Identify) &&
           code <= static_cast<std::uint8_t>(TerminalCommand::GetEvent);
}

// Parses the payload into the list, in place of a record the same one stands for;
// BadPayload when it is not one such record.
template <typename Record, typename Parse, typename Same>
AnswerStatus Put(std::vector<Record>& list, const Bytes& payload, Parse parse, Same same) {
    // Example: a user with Number 7 sent twice leaves one record holding the second send.
    const auto record = parse(payload);
    if (!record) return AnswerStatus::BadPayload;
    const auto held = std::find_if(list.begin(), list.end(),
                                   [&](const Record& other) { return same(other, *record); });
    if (held != list.end())
        *held = *record;
    else
        list.push_back(*record);
    return AnswerStatus::Ok;
}

template <typename Record>
bool SameNumber(const Record& a, const Record& b) {
    // Two records are the same when their Number fields are equal; other fields may differ.
    return a.Number == b.Number;
}

std::string TimeText(const ZelTimeRecord& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

std::string SpanText(const TerminalSpan& s) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d %02d:%02d %d", s.StartHour, s.StartMinute,
                  s.EndHour, s.EndMinute, s.Days);
    return text;
}

std::string DateText(const CivilDateTime& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day, d.hour,
                  d.minute);
    return text;
}

// Unset or empty parts print no line. Queued events are not written. int{} makes byte-sized fields
// print as numbers, not characters.
void Describe(std::ostream& out, const SimulatedTerminal& t) {
    if (!t.setup.empty()) out << "setup " << t.setup << "\n";
    if (t.clock) out << "clock " << TimeText(*t.clock) << "\n";
    if (t.daylight)
        out << "daylight " << TimeText(t.daylight->toDaylight) << " "
            << TimeText(t.daylight->toStandard) << "\n";
    for (const auto& u : t.users)
        out << "user " << u.Number << " " << u.Card << " " << int{u.TimeZones} << " " << u.Name
            << "\n";
    for (const auto& z : t.timeZones) out << "timezone " << int{z.Number} << " " << SpanText(z.Span) << "\n";
    for (const auto& h : t.holidays)
        out << "holiday " << int{h.Number} << " " << DateText(h.Start) << " " << DateText(h.End)
            << " " << int{h.Mode} << "\n";
    for (const auto& c : t.offlineCommands)
        out << "offline " << int{c.Kind} << " " << SpanText(c.Span) << "\n";
}

}  // namespace

TerminalUnits::TerminalUnits(const std::vector<int>& addresses, TerminalFaults faults)
    : faults_(faults) {
    // operator[] default-constructs a terminal for each address; a repeated address yields one
    // terminal.
    for (const int address : addresses) terminals_[address];
}

bool TerminalUnits::QueueEvent(int address, const TerminalEvent& event) {
    std::lock_guard lock(mutex_);
    const auto found = terminals_.find(address);
    if (found == terminals_.end()) return false;
    found->second.events.push_back(event);
    return true;
}

std::optional<SimulatedTerminal> TerminalUnits::Terminal(int address) const {
    std::lock_guard lock(mutex_);
    const auto found = terminals_.find(address);
    if (found == terminals_.end()) return std::nullopt;
    // The copy is taken under the lock, so the caller sees one consistent snapshot.
    return found->second;
}

std::optional<Frame> TerminalUnits::Answer(const Frame& request) {
    std::lock_guard lock(mutex_);
    const auto found = terminals_.find(request.address);
    if (found == terminals_.end()) return std::nullopt;
    SimulatedTerminal& terminal = found->second;
    // Every identify request is counted, including unanswered ones. With answerFrom 3, the first
    // two go unanswered and the third is answered; with 0, none are.
    if (request.command == static_cast<std::uint8_t>(TerminalCommand::Identify)) {
        ++terminal.identifyRequests;
        if (faults_.answerFrom == 0 || terminal.identifyRequests < faults_.answerFrom)
            return std::nullopt;
    }
    Bytes data;
    auto status = AnswerStatus::UnknownCommand;
    // An unknown command still gets an answer, with status UnknownCommand. A failing command is
    // refused without running Handle, so the terminal is unchanged.
    if (Known(request.command)) {
        const auto command = static_cast<TerminalCommand>(request.command);
        status = faults_.failing == command ? AnswerStatus::Refused
                                            : Handle(terminal, command, request.payload, data);
    }
    // Handle has already run, so the request takes effect. std::exchange sets the flag, so only
    // the first such answer per terminal is lost.
    if (faults_.dropping && request.command == static_cast<std::uint8_t>(*faults_.dropping) &&
        !std::exchange(terminal.answerDropped, true))
        return std::nullopt;
    Bytes payload{static_cast<std::uint8_t>(status)};
    payload.insert(payload.end(), data.begin(), data.end());
    // The answer echoes the address and sets kAnswerFlag on the command.
    return Frame{request.address, static_cast<std::uint8_t>(request.command | kAnswerFlag),
                 std::move(payload)};
}

AnswerStatus TerminalUnits::Handle(SimulatedTerminal& terminal, TerminalCommand command,
                                   const Bytes& payload, Bytes& data) const {
    switch (command) {
        case TerminalCommand::Identify:
            data = ToWire(TerminalInfo{5, 1, 0, kUserCapacity});
            return AnswerStatus::Ok;
        case TerminalCommand::DaylightSaving:
            // The result is assigned directly, so a bad payload clears any earlier daylight dates
            // as well as returning BadPayload; the clock below behaves the same.
            terminal.daylight = DaylightFromWire(payload);
            return terminal.daylight ? AnswerStatus::Ok : AnswerStatus::BadPayload;
        case TerminalCommand::DateTime:
            terminal.clock = TimeFromWire(payload);
            return terminal.clock ? AnswerStatus::Ok : AnswerStatus::BadPayload;
        case TerminalCommand::ClearUsers:
            terminal.users.clear();
            return AnswerStatus::Ok;
        case TerminalCommand::SendUser:
            // Once 10000 users are held, every SendUser is refused, even one whose number is
            // already held.
            if (terminal.users.size() >= kUserCapacity) return AnswerStatus::Refused;
            return Put(terminal.users, payload, TerminalUserFromWire, SameNumber<TerminalUser>);
        case TerminalCommand::ClearTimeZones:
            terminal.timeZones.clear();
            return AnswerStatus::Ok;
        case TerminalCommand::SendTimeZone:
            return Put(terminal.timeZones, payload, TerminalTimeZoneFromWire,
                       SameNumber<TerminalTimeZone>);
        case TerminalCommand::ClearHolidays:
            terminal.holidays.clear();
            return AnswerStatus::Ok;
        case TerminalCommand::SendHoliday:
            return Put(terminal.holidays, payload, TerminalHolidayFromWire,
                       SameNumber<TerminalHoliday>);
        case TerminalCommand::ClearOfflineCommands:
            terminal.offlineCommands.clear();
            return AnswerStatus::Ok;
        case TerminalCommand::SendOfflineCommand:
            // Offline commands are compared as whole records, so only an identical command is
            // replaced; any other is appended.
            return Put(terminal.offlineCommands, payload, OfflineCommandFromWire,
                       std::equal_to<TerminalOfflineCommand>());
        case TerminalCommand::SendSetup: {
            const auto setup = SetupFromWireText(payload);
            if (!setup) return AnswerStatus::BadPayload;
            terminal.setup = *setup;
            return AnswerStatus::Ok;
        }
        case TerminalCommand::GetEvent:
            // Events leave in queue order. An empty queue answers Ok with no data.
            if (!terminal.events.empty()) {
                data = ToWire(terminal.events.front());
                terminal.events.pop_front();
            }
            return AnswerStatus::Ok;
    }
    return AnswerStatus::UnknownCommand;
}

std::string TerminalUnits::Describe() const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    // The map is ordered, so terminals appear in ascending address order, each under its "terminal
    // N" line.
    for (const auto& [address, terminal] : terminals_) {
        out << "terminal " << address << "\n";
        tessera::sim::Describe(out, terminal);
    }
    return out.str();
}

}  // namespace tessera::sim

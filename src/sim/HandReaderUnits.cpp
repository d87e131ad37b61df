/*
 * Keeps the state of each simulated hand reader unit, keyed by unit address, and turns each
 * request frame into an answer frame. Answer is the single entry point for requests. It finds the
 * unit by the frame's address, applies the faults chosen at construction and passes known commands
 * to Handle, which reads or changes that unit's SimulatedReader. The result is wrapped as a status
 * byte followed by data. Enrol, QueueEvent, Reader and Describe work on the same map, and every
 * public method holds the same mutex.
 */
#include "sim/HandReaderUnits.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "sim/LineCommand.h"

namespace tessera::sim {

using namespace readers;

namespace {

// The event a flooding unit always has.
constexpr std::uint8_t kIdentityUnknown = 3;

// Each byte becomes two upper-case hex digits, e.g. {0x0A, 0xFF} gives "0AFF"; pair has room for
// the two digits and the terminating NUL that snprintf writes.
std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    char pair[3];
    for (const auto byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

// Every code from Identify through DeleteUser inclusive counts as known and is cast to Command;
// any other code gets UnknownCommand without reaching Handle.
bool Known(std::uint8_t code) {
    return code >= static_cast<std::uint8_t>(Command::Identify) &&
           code <= static_cast<std::uint8_t>(Command::DeleteUser);
}

// The payload must be exactly one ID record long; any other length gives nothing, which the
// callers answer with BadPayload.
std::optional<ZelIdRecord> IdFrom(const Bytes& payload) {
    ZelIdRecord id{};
    if (payload.size() != id.size()) return std::nullopt;
    std::copy(payload.begin(), payload.end(), id.begin());
    return id;
}

// The same hand for the same ID on every run; bytes below 80 (hex) are never the special
// template's FF.
ZelUserRecord MeasuredHand(const ZelIdRecord& id) {
    // Byte i is (id[i mod ID size] + 0x13 × (i + 1)) & 0x7F; e.g. with id[0] = 0x41, byte 0 is
    // (0x41 + 0x13) & 0x7F = 0x54.
    ZelUserRecord user;
    user.id = id;
    for (std::size_t i = 0; i < user.handTemplate.size(); ++i)
        user.handTemplate[i] =
            static_cast<std::uint8_t>((id[i % id.size()] + 0x13 * (i + 1)) & 0x7F);
    return user;
}

// A deleted user leaves the bank it was written in as well.
void RemoveFromBanks(std::map<int, ZelBank>& banks, const ZelIdRecord& id) {
    // Each stored bank is decoded, the user is removed from the list and the list is written back
    // into the same bank; a bank that does not decode is left untouched.
    for (auto& [number, bank] : banks) {
        auto users = BankUsers(bank);
        if (!users) continue;
        std::erase_if(*users, [&id](const ZelUserRecord& user) { return user.id == id; });
        zelUserRecordToData(*users, bank);
    }
}

// Only holidays with a non-zero value and intervals that differ from an empty interval are
// printed; months and days are shown from 1, while zone slots and interval indexes are shown from
// 0.
void DescribeTable(std::ostream& out, const ZelTimeZoneTable& table) {
    for (std::size_t month = 0; month < table.holidays.size(); ++month)
        for (std::size_t day = 0; day < table.holidays[month].size(); ++day)
            if (table.holidays[month][day] != 0)
                out << "holiday " << month + 1 << " " << day + 1 << " "
                    << table.holidays[month][day] << "\n";
    for (std::size_t slot = 0; slot < table.zones.size(); ++slot)
        for (std::size_t i = 0; i < table.zones[slot].size(); ++i) {
            const auto& interval = table.zones[slot][i];
            if (interval != ZelInterval{})
                out << "zone " << slot << " " << i << " " << int{interval.start} << " "
                    << int{interval.end} << " " << int{interval.days} << "\n";
        }
}

}  // namespace

HandReaderUnits::HandReaderUnits(const std::vector<int>& addresses, ReaderFaults faults,
                                 int bankCount)
    : faults_(faults), bankCount_(bankCount) {
    // operator[] creates a default reader for each address, so a repeated address gives a single
    // unit.
    for (const int address : addresses) readers_[address];
}

void HandReaderUnits::Enrol(const ZelUserRecord& user) {
    std::lock_guard lock(mutex_);
    // The user is stored under its ID text, so enrolling the same ID again replaces the earlier
    // record at every unit.
    for (auto& [address, reader] : readers_) reader.users[IdText(user.id)] = user;
}

void HandReaderUnits::QueueEvent(const ZelEvent& event) {
    std::lock_guard lock(mutex_);
    // The event is appended to the queue of every unit, behind any events already waiting.
    for (auto& [address, reader] : readers_) reader.events.push_back(event);
}

bool HandReaderUnits::QueueEvent(int address, const ZelEvent& event) {
    std::lock_guard lock(mutex_);
    const auto found = readers_.find(address);
    // An address with no unit is reported as false, and no queue is touched.
    if (found == readers_.end()) return false;
    found->second.events.push_back(event);
    return true;
}

// Called from Answer with the mutex already held, so it does not lock. It adds one Identity
// Unknown event only when the queue is empty and the unit is in the flooding list.
void HandReaderUnits::Flood(int address, SimulatedReader& reader) const {
    const auto& flooding = faults_.flooding;
    if (reader.events.empty() &&
        std::find(flooding.begin(), flooding.end(), address) != flooding.end())
        reader.events.push_back({SimulatorNow(), kIdentityUnknown, {}});
}

// The reader is returned as a copy taken under the lock, so the caller can inspect it without
// holding the mutex.
std::optional<SimulatedReader> HandReaderUnits::Reader(int address) const {
    std::lock_guard lock(mutex_);
    const auto found = readers_.find(address);
    if (found == readers_.end()) return std::nullopt;
    return found->second;
}

std::optional<Frame> HandReaderUnits::Answer(const Frame& request) {
    std::lock_guard lock(mutex_);
    const auto found = readers_.find(request.address);
    // A silent line, or an address with no unit, gets no answer frame at all.
    if (faults_.silent || found == readers_.end()) return std::nullopt;
    Bytes data;
    // A code outside the known range is still answered, with UnknownCommand and no data.
    auto status = AnswerStatus::UnknownCommand;
    if (Known(request.command)) {
        const auto command = static_cast<Command>(request.command);
        // Flooding runs before Handle, so a flooding unit's GetEvent always finds an event to
        // report.
        if (command == Command::GetEvent) Flood(request.address, found->second);
        // A failing command is refused without calling Handle, so the reader's state is left
        // unchanged.
        status = faults_.failing == command ? AnswerStatus::Refused
                                            : Handle(found->second, command, request.payload, data);
        // The reported event is removed only after an Ok answer, so a refused GetEvent leaves the
        // queue as it was; an empty queue is answered Ok with no data.
        if (status == AnswerStatus::Ok && command == Command::GetEvent &&
            !found->second.events.empty())
            found->second.events.pop_front();
    }
    // The answer payload is the status byte followed by any data, and the command code is echoed
    // back with kAnswerFlag set.
    Bytes payload{static_cast<std::uint8_t>(status)};
    payload.insert(payload.end(), data.begin(), data.end());
    return Frame{request.address, static_cast<std::uint8_t>(request.command | kAnswerFlag),
                 std::move(payload)};
}

AnswerStatus HandReaderUnits::Handle(SimulatedReader& reader, Command command, const Bytes& payload,
                                     Bytes& data) const {
    // The information is rebuilt on each call from the bank count; the user capacity is bankCount_
    // × kUsersPerBank, e.g. with two banks it is twice kUsersPerBank.
    const ZelReaderInfo info{1,
                             2,
                             0,
                             static_cast<std::uint8_t>(bankCount_),
                             static_cast<std::uint16_t>(bankCount_ * kUsersPerBank),
                             1};
    switch (command) {
        case Command::Identify:
            data = ToWire(info);
            return AnswerStatus::Ok;
        case Command::GetReaderInfo:
            // With noBankCount only GetReaderInfo is refused; Identify still returns the same
            // information.
            if (faults_.noBankCount) return AnswerStatus::Refused;
            data = ToWire(info);
            return AnswerStatus::Ok;
        case Command::SetTime:
            reader.clock = TimeFromWire(payload);
            return reader.clock ? AnswerStatus::Ok : AnswerStatus::BadPayload;
        case Command::GetSetup:
            data.assign(reader.setup.begin(), reader.setup.end());
            return AnswerStatus::Ok;
        case Command::PutSetup: {
            const auto setup = SetupFromWire(payload);
            if (!setup) return AnswerStatus::BadPayload;
            reader.setup = *setup;
            return AnswerStatus::Ok;
        }
        case Command::SetTimeZoneTable: {
            const auto table = TimeZoneTableFromWire(payload);
            if (!table) return AnswerStatus::BadPayload;
            reader.table = *table;
            return AnswerStatus::Ok;
        }
        case Command::ClearUsers:
            // Clearing removes the stored banks as well as the users, so GetBank afterwards
            // returns empty banks.
            reader.users.clear();
            reader.banks.clear();
            return AnswerStatus::Ok;
        case Command::EnterIdle:
            reader.idle = true;
            return AnswerStatus::Ok;
        // SetBank is accepted only between EnterIdle and Resume. Payload byte 0 is the bank
        // number, which must be below the bank count (with two banks, 0 or 1), and the remaining
        // bytes must decode as a bank.
        case Command::SetBank: {
            if (!reader.idle) return AnswerStatus::Refused;
            if (payload.empty() || payload[0] >= bankCount_) return AnswerStatus::BadPayload;
            const Bytes bank(payload.begin() + 1, payload.end());
            const auto users = BankUsers(bank);
            if (!users) return AnswerStatus::BadPayload;
            // The bank is kept as raw bytes for GetBank, and each user it holds is also stored
            // under its ID text.
            reader.banks[payload[0]] = bank;
            for (const auto& user : *users) reader.users[IdText(user.id)] = user;
            return AnswerStatus::Ok;
        }
        case Command::GetBank: {
            // GetBank does not need idle mode; a bank never written is answered as the encoding of
            // an empty user list.
            if (payload.size() != 1 || payload[0] >= bankCount_) return AnswerStatus::BadPayload;
            const auto bank = reader.banks.find(payload[0]);
            if (bank == reader.banks.end())
                zelUserRecordToData({}, data);
            else
                data = bank->second;
            return AnswerStatus::Ok;
        }
        case Command::Resume:
            reader.idle = false;
            return AnswerStatus::Ok;
        case Command::GetUser: {
            const auto id = IdFrom(payload);
            if (!id) return AnswerStatus::BadPayload;
            const auto user = reader.users.find(IdText(*id));
            if (user == reader.users.end()) return AnswerStatus::NotFound;
            data = ToWire(user->second);
            return AnswerStatus::Ok;
        }
        case Command::EnrollUser: {
            const auto id = IdFrom(payload);
            if (!id) return AnswerStatus::BadPayload;
            // A full reader refuses only a new ID; an ID already enrolled is measured again and
            // overwritten, and MeasuredHand gives it the same template as before.
            const bool full = reader.users.size() >= info.userCapacity;
            if (full && !reader.users.contains(IdText(*id))) return AnswerStatus::Refused;
            const ZelUserRecord user = MeasuredHand(*id);
            reader.users[IdText(*id)] = user;
            data = ToWire(user);
            return AnswerStatus::Ok;
        }
        case Command::DeleteUser: {
            const auto id = IdFrom(payload);
            if (!id) return AnswerStatus::BadPayload;
            // Erasing nothing means the ID was not enrolled; otherwise the user is also removed
            // from every stored bank so that GetBank no longer returns it.
            if (reader.users.erase(IdText(*id)) == 0) return AnswerStatus::NotFound;
            RemoveFromBanks(reader.banks, *id);
            return AnswerStatus::Ok;
        }
        case Command::GetEvent:
            // The front event is reported but not removed here; Answer removes it once the status
            // is Ok.
            if (!reader.events.empty()) data = ToWire(reader.events.front());
            return AnswerStatus::Ok;
    }
    // Reached only for a code inside the known range that no case handles.
    return AnswerStatus::UnknownCommand;
}

// Writes one block per unit in address order, with banks in bank-number order and users in ID-text
// order; the clock line appears only once SetTime has stored a time.
std::string HandReaderUnits::Describe() const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    for (const auto& [address, reader] : readers_) {
        out << "reader " << address << "\n";
        if (reader.clock) {
            const auto& c = *reader.clock;
            char text[32];
            std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d:%02d", c.year, c.month,
                          c.day, c.hour, c.minute, c.second);
            out << "clock " << text << "\n";
        }
        out << "setup " << Hex(reader.setup) << "\n";
        DescribeTable(out, reader.table);
        for (const auto& [number, bank] : reader.banks)
            out << "bank " << number << " " << Hex(bank) << "\n";
        for (const auto& [id, user] : reader.users)
            out << "user " << id << " " << Hex(user.handTemplate) << " " << int{user.authorityLevel}
                << " " << user.threshold << " " << int{user.timeZone} << "\n";
        out << "idle " << (reader.idle ? "yes" : "no") << "\n";
    }
    return out.str();
}

}  // namespace tessera::sim

/*
 * Implements the terminal link on a UnitLine. Opening either transport counts as success only
 * after the terminal at the chosen address answers identify with a well-formed info record;
 * otherwise the line is closed again. Every command goes through Call, which sends to unit_, and
 * Send, which reduces the outcome to a flag.
 */
#include "readers/NetworkTerminalLink.h"

namespace tessera::readers {

bool NetworkTerminalLink::TCPInterfaceOpen(const std::string& address, int port) {
    return line_.OpenTcp(address, port) && Identified();
}

bool NetworkTerminalLink::SerialInterfaceOpen(int port) {
    // Ports are numbered from 1 here but UnitLine counts from 0: port 1 becomes index 0, and port
    // 0 or below gives an empty device name.
    return line_.OpenSerial(line_.SerialDevice(port - 1)) && Identified();
}

bool NetworkTerminalLink::Identified() {
    const auto answer = Call(TerminalCommand::Identify);
    // The info record is only checked to parse, then discarded.
    if (answer.result == CallResult::Ok && TerminalInfoFromWire(answer.data)) return true;
    line_.Close();
    return false;
}

UnitAnswer NetworkTerminalLink::Call(TerminalCommand command, Bytes payload) {
    // An address outside 0 to kHighestUnitAddress fails as NotOpen without touching the line.
    if (unit_ < 0 || unit_ > kHighestUnitAddress) return Failure(CallResult::NotOpen);
    return line_.Call(static_cast<std::uint8_t>(unit_), static_cast<std::uint8_t>(command),
                      std::move(payload));
}

bool NetworkTerminalLink::Send(TerminalCommand command, Bytes payload) {
    // A refused, malformed or missing answer all yield false alike.
    return Call(command, std::move(payload)).result == CallResult::Ok;
}

bool NetworkTerminalLink::SendDaylightSavingInfo(const TerminalDaylight& daylight) {
    return Send(TerminalCommand::DaylightSaving, ToWire(daylight));
}

bool NetworkTerminalLink::SendDateTime(const ZelTimeRecord& now) {
    return Send(TerminalCommand::DateTime, ToWire(now));
}

bool NetworkTerminalLink::UserRecordSendNew(const TerminalUser& user) {
    return Send(TerminalCommand::SendUser, ToWire(user));
}

bool NetworkTerminalLink::TimeZoneSend(const TerminalTimeZone& zone) {
    return Send(TerminalCommand::SendTimeZone, ToWire(zone));
}

bool NetworkTerminalLink::HolidaysSend(const TerminalHoliday& holiday) {
    return Send(TerminalCommand::SendHoliday, ToWire(holiday));
}

bool NetworkTerminalLink::OfflineCommandSend(const TerminalOfflineCommand& command) {
    return Send(TerminalCommand::SendOfflineCommand, ToWire(command));
}

bool NetworkTerminalLink::SendSetup(const std::string& setup) {
    // Only the length is checked here, not whether the characters are digits.
    if (setup.size() != kTerminalSetupLength) return false;
    return Send(TerminalCommand::SendSetup, Bytes(setup.begin(), setup.end()));
}

bool NetworkTerminalLink::GetEvent(TerminalEvent& event, bool& hasEvent) {
    const auto answer = Call(TerminalCommand::GetEvent);
    hasEvent = false;
    if (answer.result != CallResult::Ok) return false;
    // An empty answer means no event, so the call succeeds with hasEvent false; a payload that
    // does not parse returns false.
    if (answer.data.empty()) return true;
    const auto parsed = TerminalEventFromWire(answer.data);
    if (!parsed) return false;
    event = *parsed;
    hasEvent = true;
    return true;
}

}  // namespace tessera::readers

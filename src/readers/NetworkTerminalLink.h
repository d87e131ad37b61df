/*
 * Declares the terminal link, which keeps one UnitLine and the terminal's address. The address
 * goes with each request, so SetTerminalAddress must come before opening, because the identify
 * check already uses it.
 */
#pragma once
// TerminalLink over the terminal line protocol, on a TCP connection or a serial line.

#include "readers/TerminalCommands.h"
#include "readers/TerminalLink.h"
#include "readers/UnitLine.h"

namespace tessera::readers {

class NetworkTerminalLink final : public TerminalLink {
public:
    explicit NetworkTerminalLink(LinkOptions options = {}) : line_(std::move(options)) {}

    // The address is stored unchecked; Call rejects an out-of-range address only when a command is
    // sent.
    void SetTerminalAddress(int readerAddress) override { unit_ = readerAddress; }
    bool TCPInterfaceOpen(const std::string& address, int port) override;
    bool SerialInterfaceOpen(int port) override;
    // Closes the line whichever transport opened it, serial included.
    void TCPInterfaceClose() override { line_.Close(); }

    bool SendDaylightSavingInfo(const TerminalDaylight& daylight) override;
    bool SendDateTime(const ZelTimeRecord& now) override;
    bool UserRecordClearAll() override { return Send(TerminalCommand::ClearUsers); }
    bool UserRecordSendNew(const TerminalUser& user) override;
    bool TimeZonesClear() override { return Send(TerminalCommand::ClearTimeZones); }
    bool TimeZoneSend(const TerminalTimeZone& zone) override;
    bool HolidaysClear() override { return Send(TerminalCommand::ClearHolidays); }
    bool HolidaysSend(const TerminalHoliday& holiday) override;
    bool OfflineCommandClear() override { return Send(TerminalCommand::ClearOfflineCommands); }
    bool OfflineCommandSend(const TerminalOfflineCommand& command) override;
    bool SendSetup(const std::string& setup) override;
    bool GetEvent(TerminalEvent& event, bool& hasEvent) override;

private:
    UnitAnswer Call(TerminalCommand command, Bytes payload = {});
    bool Send(TerminalCommand command, Bytes payload = {});
    // The terminal answers the identify request: the interface is open.
    bool Identified();

    UnitLine line_;
    // Address 1 unless SetTerminalAddress chooses another.
    int unit_ = 1;
};

}  // namespace tessera::readers

#pragma once
// The operations of the terminal interface component the program relies on: each answers a
// success flag. The terminal's address is chosen before the interface is opened.

#include <string>

#include "model/TerminalData.h"
#include "readers/TerminalRecords.h"

namespace tessera::readers {

class TerminalLink {
public:
    virtual ~TerminalLink() = default;

    virtual void SetTerminalAddress(int readerAddress) = 0;
    virtual bool TCPInterfaceOpen(const std::string& address, int port) = 0;
    // The serial port by its number (1 is the first).
    virtual bool SerialInterfaceOpen(int port) = 0;
    virtual void TCPInterfaceClose() = 0;

    virtual bool SendDaylightSavingInfo(const TerminalDaylight& daylight) = 0;
    virtual bool SendDateTime(const ZelTimeRecord& now) = 0;
    virtual bool UserRecordClearAll() = 0;
    virtual bool UserRecordSendNew(const TerminalUser& user) = 0;
    virtual bool TimeZonesClear() = 0;
    virtual bool TimeZoneSend(const TerminalTimeZone& zone) = 0;
    virtual bool HolidaysClear() = 0;
    virtual bool HolidaysSend(const TerminalHoliday& holiday) = 0;
    virtual bool OfflineCommandClear() = 0;
    virtual bool OfflineCommandSend(const TerminalOfflineCommand& command) = 0;
    // The terminal's 73-digit setup ("Update Reader").
    virtual bool SendSetup(const std::string& setup) = 0;
    // The monitor's poll: true with hasEvent false when the terminal has nothing to report.
    virtual bool GetEvent(TerminalEvent& event, bool& hasEvent) = 0;
};

}  // namespace tessera::readers

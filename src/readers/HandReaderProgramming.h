#pragma once
// Talking to one Palmgate II reader at a time: connecting, setting its clock and daylight-saving
// dates, replacing its time zone table and users, reading one enrolled user back.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/HandReaderUsers.h"
#include "model/ReaderConnection.h"
#include "readers/HandReaderLink.h"
#include "readers/ZelRecordsFromModel.h"

namespace tessera {
class Clock;
class Ui;
class clsDBConnection;
class clsDevice;
}  // namespace tessera

namespace tessera::readers {

struct ReaderLineOptions {
    std::int32_t tcpPort = kHandReaderPort;
};

class HandReaderProgrammer {
public:
    HandReaderProgrammer(HandReaderLink& link, clsDBConnection& connection, Ui& ui,
                         const Clock& clock, ReaderLineOptions options = {});

    // Address: the IP address for TCP/IP (connection type 0), the port number for a serial
    // line (1). True when the reader answered.
    bool Connect(bool ShowFound, std::int32_t readerAddress, const std::string& Address,
                 std::int32_t ConnectionType, bool ShowFailure);
    void Disconnect();
    // Refuses a reader address that is not a unit address before connecting; true when the
    // reader answered. A clock or setup it refuses is told, not fatal. The channel stays open.
    bool ConnectAndPrepare(const std::string& readerAddress, const std::string& Address,
                           std::int32_t ConnectionType);
    // The whole on-line programming of one Palmgate II door; disconnects again.
    bool ProgramReader(clsDevice& Door);
    // The enrolled user on the connected reader.
    std::optional<ZelUserRecord> GetUser(const std::string& IDText);
    // Refuses an address that is not a unit address; otherwise connects to the reader, without
    // touching its clock or setup, runs call on the open channel and disconnects on every path.
    // True when the reader answered and call succeeded.
    bool WhileConnected(const ReaderConnection& reader, const std::function<bool()>& call);
    // The connected reader's bank count, or the default after telling the person.
    int GetBankCount();

private:
    // The reader's unit address, or nullopt after telling the person.
    std::optional<std::int32_t> UnitAddress(const std::string& readerAddress);
    bool Prepare(std::int32_t readerAddress, const std::string& Address,
                 std::int32_t ConnectionType);
    bool Reconnect(std::int32_t readerAddress, const std::string& Address,
                   std::int32_t ConnectionType);
    bool OpenChannel(const std::string& Address, std::int32_t ConnectionType);
    bool SetReaderTime();
    bool SetDaylightDates();
    // Tells the person, with the reason, when result is a failure.
    bool Succeeded(int result, const std::string& failure, const std::string& title);
    void TellLeftOut(const std::vector<LeftOutUser>& leftOut, const std::string& readerAddress);
    bool ProgramConnected(const ZelTimeZoneTable& table, const std::vector<HandReaderUser>& users);
    bool SendBanks(const std::vector<ZelBank>& banks);

    HandReaderLink& link_;
    clsDBConnection& connection_;
    Ui& ui_;
    const Clock& clock_;
    ReaderLineOptions options_;
    std::optional<std::int32_t> connectionKind_;  // of the last attempt; none after Disconnect
};

// Reaching the readers on the TCP port the facility's settings name.
HandReaderProgrammer FacilityProgrammer(HandReaderLink& link, clsDBConnection& connection, Ui& ui);

}  // namespace tessera::readers

#include "readers/HandReaderProgramming.h"

#include "base/Texts.h"
#include "model/Device.h"
#include "model/HandReaderDaylight.h"
#include "model/HandReaderTimeZones.h"
#include "model/HandReaderUsers.h"
#include "platform/Clock.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "readers/ZelRecordsFromModel.h"
#include "store/DBConnection.h"

namespace tessera::readers {
namespace {

constexpr std::int32_t kTcpIp = 0;
constexpr std::int32_t kSerialLine = 1;
constexpr int kSerialBitRate = 9600;
constexpr std::int32_t kLastUnitAddress = 254;

}  // namespace

HandReaderProgrammer::HandReaderProgrammer(HandReaderLink& link, clsDBConnection& connection,
                                           Ui& ui, const Clock& clock, ReaderLineOptions options)
    : link_(link), connection_(connection), ui_(ui), clock_(clock), options_(std::move(options)) {}

bool HandReaderProgrammer::Connect(bool ShowFound, std::int32_t readerAddress,
                                   const std::string& Address, std::int32_t ConnectionType,
                                   bool ShowFailure) {
    if (!OpenChannel(Address, ConnectionType)) return false;
    ZelReaderInfo info;
    const bool found = link_.zelSetHandReader(link_.OpenChannel(), readerAddress, info) == kZelOk;
    connectionKind_ = ConnectionType;
    const std::string unit = std::to_string(readerAddress);
    if (found) {
        if (ShowFound) {
            ui_.Message(Text(0, "Reader ") + unit + Text(0, " Found"), Text(0, "Reader Found"),
                        Icon::Information);
        }
        options_.showStatus(Text(0, "Connected to Reader ") + unit);
    } else if (ShowFailure) {
        ui_.Message(Text(0, "No Reader Found - Check Hand Reader Connection Settings"), "",
                    Icon::Exclamation);
    }
    return found;
}

// False only when a serial channel cannot be made; a TCP/IP failure shows when the reader
// does not answer.
bool HandReaderProgrammer::OpenChannel(const std::string& Address, std::int32_t ConnectionType) {
    if (ConnectionType == kTcpIp) {
        link_.zelStartupWsock();
        if (link_.OpenChannel() == 0) link_.zelInitWsock(Address, options_.tcpPort);
        return true;
    }
    if (link_.OpenChannel() != 0) return true;
    const ZelHandle channel = link_.zelInstallChannel(ParseInteger<int>(Address).value_or(0) - 1);
    if (channel == 0) {
        ui_.Message(Text(0, "zelInstallChannel Failed"), Text(0, "Connecting to Reader Failed"),
                    Icon::Critical);
        return false;
    }
    link_.zelOpenDirectChannel(channel, kSerialBitRate);
    return true;
}

void HandReaderProgrammer::Disconnect() {
    const ZelHandle channel = link_.OpenChannel();
    if (connectionKind_ == kTcpIp) {
        link_.zelCloseWsock(channel);
        link_.zelCleanupWsock();
    } else if (connectionKind_ == kSerialLine) {
        link_.zelCloseChannel(channel);
    }
    connectionKind_.reset();
    options_.showStatus(Text(0, "Monitor Stopped"));
}

bool HandReaderProgrammer::ConnectAndPrepare(const std::string& readerAddress,
                                             const std::string& Address,
                                             std::int32_t ConnectionType) {
    const auto unit = UnitAddress(readerAddress);
    return unit && Prepare(*unit, Address, ConnectionType);
}

std::optional<std::int32_t> HandReaderProgrammer::UnitAddress(const std::string& readerAddress) {
    const auto unit = ParseInteger<std::int32_t>(readerAddress);
    if (unit && *unit >= 0 && *unit <= kLastUnitAddress) return unit;
    ui_.Message(Text(0, "Must be Number between 0 and 255"), Text(0, "Invalid Input"),
                Icon::Exclamation);
    return std::nullopt;
}

bool HandReaderProgrammer::Prepare(std::int32_t readerAddress, const std::string& Address,
                                   std::int32_t ConnectionType) {
    WaitCursor wait(ui_);
    return Reconnect(readerAddress, Address, ConnectionType) && SetReaderTime() &&
           SetDaylightDates();
}

bool HandReaderProgrammer::Reconnect(std::int32_t readerAddress, const std::string& Address,
                                     std::int32_t ConnectionType) {
    if (link_.OpenChannel() != 0) Disconnect();
    return Connect(false, readerAddress, Address, ConnectionType, true);
}

bool HandReaderProgrammer::WhileConnected(const ReaderConnection& reader,
                                          const std::function<bool()>& call) {
    if (!UnitAddress(std::to_string(reader.readerAddress))) return false;
    WaitCursor wait(ui_);
    const bool done =
        Reconnect(reader.readerAddress, reader.address, reader.connectionType) && call();
    Disconnect();
    return done;
}

bool HandReaderProgrammer::SetReaderTime() {
    const ZelTimeRecord time = TimeRecord(FromOleDate(clock_.Now()));
    if (link_.zelHereIsTime(link_.OpenChannel(), time) == kZelOk) return true;
    ui_.Message(Text(0, "Unable to set reader time"), Text(0, "Error Setting Reader Time"),
                Icon::Exclamation);
    return false;
}

// A zone without daylight-saving time leaves the reader's setup as it is.
bool HandReaderProgrammer::SetDaylightDates() {
    ZelSetupRecord setup{};
    if (link_.zelGetSetupData(link_.OpenChannel(), setup) != kZelOk) return false;
    const auto dates = LocalDaylightDates(FromOleDate(clock_.Now()).year);
    if (!dates) return true;
    PutDaylightDates(setup, *dates);
    return link_.zelHereIsSetupData(link_.OpenChannel(), setup) == kZelOk;
}

bool HandReaderProgrammer::ProgramReader(clsDevice& Door) {
    const auto line = ReaderConnectionOf(Door.LockSpec());
    if (!line) return false;
    const std::string readerAddress = std::to_string(line->readerAddress);
    if (!UnitAddress(readerAddress)) return false;
    const bool programmed = Prepare(line->readerAddress, line->address, line->connectionType) &&
                            ProgramConnected(Door.ID, readerAddress);
    Disconnect();
    return programmed;
}

bool HandReaderProgrammer::ProgramConnected(std::int32_t DoorNumber,
                                            const std::string& readerAddress) {
    const auto table = UpdateTimeZoneTable(connection_, DoorNumber, readerAddress, ui_);
    return table &&
           link_.zelSetTimeZoneTable(link_.OpenChannel(), ZelTableFrom(*table)) == kZelOk &&
           link_.zelClearUserDataBase(link_.OpenChannel()) == kZelOk && SendUsers(DoorNumber) &&
           link_.zelResume(link_.OpenChannel()) == kZelOk;
}

bool HandReaderProgrammer::SendUsers(std::int32_t DoorNumber) {
    const auto users = HandReaderUsersOfDoor(connection_, DoorNumber, ui_);
    if (!users) return false;
    const auto banks = SplitIntoBanks(*users, GetBankCount());
    for (std::size_t bank = 0; bank < banks.size(); ++bank) {
        if (!SendBank(static_cast<int>(bank), banks[bank])) return false;
    }
    return true;
}

bool HandReaderProgrammer::SendBank(int bank, const UserBank& users) {
    const auto records = ZelUsersFrom(users);
    ZelBank data;
    const bool sent = records && zelUserRecordToData(*records, data) == 0 &&
                      link_.zelEnterIdleMode(link_.OpenChannel()) == kZelOk &&
                      link_.zelSetDataBank(link_.OpenChannel(), bank, data) == kZelOk;
    if (!sent) {
        ui_.Message(Text(0, "Unable to send bank"), Text(0, "Error Sending Bank"),
                    Icon::Exclamation);
    }
    return sent;
}

int HandReaderProgrammer::GetBankCount() {
    ZelReaderInfo info;
    const bool told = link_.zelGetReaderInfo(link_.OpenChannel(), info) == kZelOk;
    return tessera::GetBankCount(told ? std::optional<int>(info.bankCount) : std::nullopt, ui_);
}

std::optional<ZelUserRecord> HandReaderProgrammer::GetUser(const std::string& IDText) {
    ZelIdRecord id{};
    ZelUserRecord user;
    if (zelTextToID(IDText, id) == 0 &&
        link_.zelGetUserRecord(link_.OpenChannel(), id, user) == kZelOk) {
        return user;
    }
    ui_.Message(Text(0, "User Not Found"), Text(0, "Error Getting palmgate"), Icon::Exclamation);
    return std::nullopt;
}

HandReaderProgrammer FacilityProgrammer(HandReaderLink& link, clsDBConnection& connection, Ui& ui) {
    const clsFacility& facility = connection.Facility();
    return HandReaderProgrammer(link, connection, ui, facility.GetClock(),
                                {facility.HandReaderPort});
}

}  // namespace tessera::readers

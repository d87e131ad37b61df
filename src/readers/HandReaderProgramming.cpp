/*
 * Drives a hand reader through HandReaderLink: it opens a TCP/IP or serial channel, chooses the
 * unit address, sets the clock and daylight dates, and loads the time zone table and user banks.
 * connectionKind_ remembers which kind of channel Connect opened, so Disconnect closes it the
 * matching way. WhileConnected and ProgramReader disconnect again whether or not they succeeded.
 * Succeeded turns link results into messages, so callers mostly see only true or false.
 */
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

// Connection types as stored with the reader: 0 is TCP/IP and 1 is a serial line.
constexpr std::int32_t kTcpIp = 0;
constexpr std::int32_t kSerialLine = 1;
constexpr int kSerialBitRate = 9600;
constexpr std::int32_t kLastUnitAddress = 254;

std::string ZelResultText(int result) {
    // Known link results get a readable reason; any other code is shown as its number.
    switch (result) {
        case kZelNoChannel:
            return Text(0, "The connection to the reader is closed.");
        case kZelNoAnswer:
            return Text(0, "The reader did not answer.");
        case kZelRefused:
            return Text(0, "The reader refused the request.");
        case kZelBadAnswer:
            return Text(0, "The reader's answer was not understood.");
        case kZelNoReader:
            return Text(0, "No reader was chosen on the line.");
        default:
            return Text(0, "Reader error ") + std::to_string(result);
    }
}

}  // namespace

HandReaderProgrammer::HandReaderProgrammer(HandReaderLink& link, clsDBConnection& connection,
                                           Ui& ui, const Clock& clock, ReaderLineOptions options)
    : link_(link), connection_(connection), ui_(ui), clock_(clock), options_(std::move(options)) {}

bool HandReaderProgrammer::Connect(bool ShowFound, std::int32_t readerAddress,
                                   const std::string& Address, std::int32_t ConnectionType,
                                   bool ShowFailure) {
    if (!OpenChannel(Address, ConnectionType)) return false;
    ZelReaderInfo info;
    // The unit address is chosen on whichever channel is now open.
    const bool found = link_.zelSetHandReader(link_.OpenChannel(), readerAddress, info) == kZelOk;
    // Recorded even when no reader answers, so Disconnect still closes the channel that was
    // opened.
    connectionKind_ = ConnectionType;
    const std::string unit = std::to_string(readerAddress);
    if (found) {
        if (ShowFound) {
            ui_.Message(Text(0, "Reader ") + unit + Text(0, " Found"), Text(0, "Reader Found"),
                        Icon::Information);
        }
        ui_.ShowStatus(Text(0, "Connected to Reader ") + unit);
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
        // Startup runs on every TCP/IP open and an open channel is reused; the result of
        // zelInitWsock is not checked, so a failed socket shows up as zelSetHandReader failing.
        link_.zelStartupWsock();
        if (link_.OpenChannel() == 0) link_.zelInitWsock(Address, options_.tcpPort);
        return true;
    }
    if (link_.OpenChannel() != 0) return true;
    // The serial address text is a port number counted from 1, turned into the library's index
    // counted from 0: "3" gives 2, and text that is not a number gives -1.
    const ZelHandle channel = link_.zelInstallChannel(ParseInteger<int>(Address).value_or(0) - 1);
    // A handle of 0 means no channel was made.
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
    // With no connection, or a type other than 0 or 1, no channel is closed.
    if (connectionKind_ == kTcpIp) {
        link_.zelCloseWsock(channel);
        link_.zelCleanupWsock();
    } else if (connectionKind_ == kSerialLine) {
        link_.zelCloseChannel(channel);
    }
    // Cleared so that a second Disconnect closes nothing.
    connectionKind_.reset();
    // The monitor's own state stays on show beside it.
    ui_.ShowStatus({});
}

bool HandReaderProgrammer::ConnectAndPrepare(const std::string& readerAddress,
                                             const std::string& Address,
                                             std::int32_t ConnectionType) {
    const auto unit = UnitAddress(readerAddress);
    return unit && Prepare(*unit, Address, ConnectionType);
}

std::optional<std::int32_t> HandReaderProgrammer::UnitAddress(const std::string& readerAddress) {
    const auto unit = ParseInteger<std::int32_t>(readerAddress);
    // Accepts 0 to 254, the same highest unit address the frames allow; anything else is told to
    // the person.
    if (unit && *unit >= 0 && *unit <= kLastUnitAddress) return unit;
    ui_.Message(Text(0, "Must be Number between 0 and 255"), Text(0, "Invalid Input"),
                Icon::Exclamation);
    return std::nullopt;
}

bool HandReaderProgrammer::Prepare(std::int32_t readerAddress, const std::string& Address,
                                   std::int32_t ConnectionType) {
    WaitCursor wait(ui_);
    // Reconnect drops any open channel first, so the unit address is chosen on a fresh channel.
    if (!Reconnect(readerAddress, Address, ConnectionType)) return false;
    // A reader that keeps its old clock or dates still gets the rest.
    SetReaderTime();
    SetDaylightDates();
    return true;
}

bool HandReaderProgrammer::Reconnect(std::int32_t readerAddress, const std::string& Address,
                                     std::int32_t ConnectionType) {
    if (link_.OpenChannel() != 0) Disconnect();
    // A failure is shown to the person, and a found reader only in the status line.
    return Connect(false, readerAddress, Address, ConnectionType, true);
}

bool HandReaderProgrammer::WhileConnected(const ReaderConnection& reader,
                                          const std::function<bool()>& call) {
    // The stored address goes through the same text check as typed input.
    if (!UnitAddress(std::to_string(reader.readerAddress))) return false;
    WaitCursor wait(ui_);
    // call runs only on a connected reader; Disconnect below runs in both cases.
    const bool done =
        Reconnect(reader.readerAddress, reader.address, reader.connectionType) && call();
    Disconnect();
    return done;
}

bool HandReaderProgrammer::SetReaderTime() {
    // The clock's OLE date is converted to a civil time before it is packed into the reader's time
    // record.
    const ZelTimeRecord time = TimeRecord(FromOleDate(clock_.Now()));
    const int result = link_.zelHereIsTime(link_.OpenChannel(), time);
    return Succeeded(result, Text(0, "Unable to set reader time"),
                     Text(0, "Error Setting Reader Time"));
}

// A zone without daylight-saving time leaves the reader's setup as it is.
bool HandReaderProgrammer::SetDaylightDates() {
    ZelSetupRecord setup{};
    // The setup is read, only its daylight dates are changed, and it is written back, so the rest
    // of the reader's setup is kept; a failed read gets the same message as a failed write.
    int result = link_.zelGetSetupData(link_.OpenChannel(), setup);
    if (result == kZelOk) {
        // The dates are those of the year of the clock's current time.
        const auto dates = LocalDaylightDates(FromOleDate(clock_.Now()).year);
        if (!dates) return true;
        PutDaylightDates(setup, *dates);
        result = link_.zelHereIsSetupData(link_.OpenChannel(), setup);
    }
    return Succeeded(result, Text(0, "Unable to set the reader's daylight-saving dates"),
                     Text(0, "Error Setting Reader Setup"));
}

bool HandReaderProgrammer::Succeeded(int result, const std::string& failure,
                                     const std::string& title) {
    if (result == kZelOk) return true;
    // The message adds the link's reason below the caller's text.
    ui_.Message(failure + "\n" + ZelResultText(result), title, Icon::Exclamation);
    return false;
}

bool HandReaderProgrammer::ProgramReader(clsDevice& Door) {
    const auto line = ReaderConnectionOf(Door.LockSpec());
    // A door without a hand reader connection gives false with no message.
    if (!line) return false;
    const std::string readerAddress = std::to_string(line->readerAddress);
    if (!UnitAddress(readerAddress)) return false;
    // All the reader gets is read before it is touched, so bad data never leaves it half
    // programmed.
    auto table = UpdateTimeZoneTable(connection_, Door.ID, readerAddress, ui_);
    if (!table) return false;
    const auto users = HandReaderUsersOfDoor(connection_, Door.ID, ui_);
    if (!users) return false;
    // Users that the table cannot carry are split off and told to the person before connecting;
    // only the rest are sent.
    const SendableUsers parted = PartSendable(*users, *table);
    TellLeftOut(parted.leftOut, readerAddress);
    const bool programmed = Prepare(line->readerAddress, line->address, line->connectionType) &&
                            ProgramConnected(ZelTableFrom(*table), parted.sendable);
    // Runs also when Prepare failed, closing any channel that Connect opened.
    Disconnect();
    return programmed;
}

void HandReaderProgrammer::TellLeftOut(const std::vector<LeftOutUser>& leftOut,
                                       const std::string& readerAddress) {
    if (leftOut.empty()) return;
    std::string lines;
    for (const LeftOutUser& left : leftOut) {
        // One line per left-out credential: person, ID and reason.
        lines += "\n" + left.user.Person + Text(0, " (ID ") + left.user.ID + "): " + left.reason;
    }
    ui_.Message(Text(0, "These hand credentials cannot be sent to reader ") + readerAddress +
                    Text(0, " and are left out:") + lines,
                Text(0, "Hand Credentials Left Out"), Icon::Exclamation);
}

bool HandReaderProgrammer::ProgramConnected(const ZelTimeZoneTable& table,
                                            const std::vector<HandReaderUser>& users) {
    // Packed before the first change, as the bank count may not hold them all.
    std::vector<ZelBank> banks;
    // The bank count is asked of the connected reader, so this must run after Prepare.
    for (const UserBank& bank : SplitIntoBanks(users, GetBankCount())) {
        const auto records = ZelUsersFrom(bank);
        ZelBank data;
        if (!records || zelUserRecordToData(*records, data) != 0) {
            ui_.Message(Text(0, "Unable to send bank") + "\n" +
                            Text(0, "The reader's banks cannot hold all its users."),
                        Text(0, "Error Sending Bank"), Icon::Exclamation);
            return false;
        }
        banks.push_back(std::move(data));
    }
    // The table goes first and the old users are cleared next; a failure at either returns before
    // the reader is resumed.
    if (!Succeeded(link_.zelSetTimeZoneTable(link_.OpenChannel(), table),
                   Text(0, "Unable to send the time zone table"),
                   Text(0, "Error Updating Reader")) ||
        !Succeeded(link_.zelClearUserDataBase(link_.OpenChannel()),
                   Text(0, "Unable to clear the reader's users"), Text(0, "Error Updating Reader")))
        return false;
    const bool sent = SendBanks(banks);
    // Whatever became of the banks, an idle reader lets nobody in.
    const bool resumed = Succeeded(link_.zelResume(link_.OpenChannel()),
                                   Text(0, "Unable to return the reader to normal operation"),
                                   Text(0, "Error Resuming Reader"));
    // True only when every bank was sent and the reader resumed.
    return sent && resumed;
}

bool HandReaderProgrammer::SendBanks(const std::vector<ZelBank>& banks) {
    for (std::size_t bank = 0; bank < banks.size(); ++bank) {
        // Each bank is sent right after the reader enters idle mode; the bank number is its
        // position in banks, starting at 0, and the first failure stops the rest.
        int result = link_.zelEnterIdleMode(link_.OpenChannel());
        if (result == kZelOk)
            result = link_.zelSetDataBank(link_.OpenChannel(), static_cast<int>(bank), banks[bank]);
        if (!Succeeded(result, Text(0, "Unable to send bank"), Text(0, "Error Sending Bank")))
            return false;
    }
    return true;
}

int HandReaderProgrammer::GetBankCount() {
    ZelReaderInfo info;
    const bool told = link_.zelGetReaderInfo(link_.OpenChannel(), info) == kZelOk;
    // A reader that does not report its count passes nullopt, leaving the choice to
    // tessera::GetBankCount.
    return tessera::GetBankCount(told ? std::optional<int>(info.bankCount) : std::nullopt, ui_);
}

std::optional<ZelUserRecord> HandReaderProgrammer::GetUser(const std::string& IDText) {
    ZelIdRecord id{};
    ZelUserRecord user;
    // An ID that cannot be converted and a failed lookup are both told as User Not Found.
    if (zelTextToID(IDText, id) == 0 &&
        link_.zelGetUserRecord(link_.OpenChannel(), id, user) == kZelOk) {
        return user;
    }
    ui_.Message(Text(0, "User Not Found"), Text(0, "Error Getting palmgate"), Icon::Exclamation);
    return std::nullopt;
}

HandReaderProgrammer FacilityProgrammer(HandReaderLink& link, clsDBConnection& connection, Ui& ui) {
    const clsFacility& facility = connection.Facility();
    // The programmer uses the facility's clock, and the facility's hand reader port as its TCP/IP
    // port.
    return HandReaderProgrammer(link, connection, ui, facility.GetClock(),
                                {facility.HandReaderPort});
}

}  // namespace tessera::readers

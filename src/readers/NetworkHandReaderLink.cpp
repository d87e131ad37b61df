/*
 * Implements the hand-reader channel calls over one UnitLine, with at most one channel open at a
 * time and identified by a positive handle. A TCP channel connects in zelInitWsock. A serial
 * channel takes two steps: zelInstallChannel checks and records the device, and
 * zelOpenDirectChannel opens it. Each command needs the current handle, an open line and a reader
 * chosen with zelSetHandReader. It goes through Call, which turns the line's CallResult into a
 * kZel code, and then through Received, which parses any answer record. A command left without an
 * answer drops the whole channel, so the caller must open a new one.
 */
#include "readers/NetworkHandReaderLink.h"

#include <unistd.h>

namespace tessera::readers {

namespace {

constexpr int kSerialBitRate = 9600;

// Maps the line's outcome onto the channel API's codes; a value outside the enumeration falls
// through to kZelBadAnswer.
int ZelResult(CallResult result) {
    switch (result) {
        case CallResult::Ok: return kZelOk;
        case CallResult::NotOpen: return kZelNoChannel;
        case CallResult::NoAnswer: return kZelNoAnswer;
        case CallResult::BadAnswer: return kZelBadAnswer;
        case CallResult::Refused: return kZelRefused;
    }
    return kZelBadAnswer;
}

// The result of a call whose answer carries a record: kZelBadAnswer when it does not parse.
template <typename Record, typename Parse>
int Received(int result, const Bytes& data, Parse parse, Record& record) {
    // The record is written only when the result is kZelOk and the payload parses, so on failure
    // the caller's record keeps its earlier contents.
    if (result != kZelOk) return result;
    const auto parsed = parse(data);
    if (!parsed) return kZelBadAnswer;
    record = *parsed;
    return kZelOk;
}

}  // namespace

// Drop closes any open line and forgets the device and the reader, so any state for the new
// channel must be set after this call.
ZelHandle NetworkHandReaderLink::NewChannel() {
    Drop();
    handle_ = ++lastHandle_;
    // Handles stay positive because 0 stands for no channel; should the counter come out
    // non-positive, numbering restarts at 1.
    if (handle_ <= 0) handle_ = lastHandle_ = 1;
    return handle_;
}

// Handle 0 fails every handle check, and unit -1 makes Call answer kZelNoReader until a reader is
// chosen again.
void NetworkHandReaderLink::Drop() {
    line_.Close();
    serialDevice_.clear();
    handle_ = 0;
    unit_ = -1;
}

int NetworkHandReaderLink::CloseOpenChannel(ZelHandle channel) {
    // Only the current handle closes anything; 0 or an earlier, already dropped handle gets
    // kZelNoChannel and leaves the open channel alone.
    if (channel == 0 || channel != handle_) return kZelNoChannel;
    Drop();
    return kZelOk;
}

ZelHandle NetworkHandReaderLink::zelInitWsock(const std::string& address, int port) {
    // The handle is taken before connecting; on failure Drop resets it to 0, but lastHandle_ has
    // moved on, so the next channel gets another number.
    const auto handle = NewChannel();
    if (line_.OpenTcp(address, port)) return handle;
    Drop();
    return 0;
}

ZelHandle NetworkHandReaderLink::zelInstallChannel(int portIndex) {
    Drop();
    const auto device = line_.SerialDevice(portIndex);
    // SerialDevice gives an empty name for a negative index, so that case is rejected before
    // access; otherwise the device must be readable and writable, though it is not opened yet.
    if (portIndex < 0 || access(device.c_str(), R_OK | W_OK) != 0) return 0;
    // NewChannel clears serialDevice_, so the device is recorded only after the handle is taken.
    const auto handle = NewChannel();
    serialDevice_ = device;
    return handle;
}

int NetworkHandReaderLink::zelOpenDirectChannel(ZelHandle channel, int bitRate) {
    // Requires a channel from zelInstallChannel; a TCP channel has no recorded device and gets
    // kZelNoChannel.
    if (channel == 0 || channel != handle_ || serialDevice_.empty()) return kZelNoChannel;
    if (bitRate != kSerialBitRate) return kZelRefused;
    if (!line_.OpenSerial(serialDevice_)) {
        Drop();
        return kZelNoChannel;
    }
    return kZelOk;
}

NetworkHandReaderLink::Answer NetworkHandReaderLink::Call(ZelHandle channel, Command command,
                                                          Bytes payload) {
    if (channel == 0 || channel != handle_ || !line_.IsOpen()) return {kZelNoChannel, {}};
    if (unit_ < 0) return {kZelNoReader, {}};
    auto answer = line_.Call(static_cast<std::uint8_t>(unit_), static_cast<std::uint8_t>(command),
                             std::move(payload));
    // NoAnswer, including a line that could not be reopened, drops the channel and its handle;
    // BadAnswer and Refused keep it.
    if (answer.result == CallResult::NoAnswer) Drop();
    return {ZelResult(answer.result), std::move(answer.data)};
}

int NetworkHandReaderLink::zelSetHandReader(ZelHandle channel, int readerAddress,
                                            ZelReaderInfo& info) {
    if (channel == 0 || channel != handle_ || !line_.IsOpen()) return kZelNoChannel;
    if (readerAddress < 0 || readerAddress > kHighestUnitAddress) return kZelRefused;
    // The address is stored before Call because Call sends to unit_, and it stays chosen even when
    // the identify answer fails.
    unit_ = readerAddress;
    const auto answer = Call(channel, Command::Identify);
    return Received(answer.result, answer.data, ReaderInfoFromWire, info);
}

int NetworkHandReaderLink::zelGetReaderInfo(ZelHandle channel, ZelReaderInfo& info) {
    const auto answer = Call(channel, Command::GetReaderInfo);
    const int result = Received(answer.result, answer.data, ReaderInfoFromWire, info);
    // A reader reporting no banks counts as a bad answer, though info has already been filled from
    // the payload.
    return result == kZelOk && info.bankCount == 0 ? kZelBadAnswer : result;
}

int NetworkHandReaderLink::zelHereIsTime(ZelHandle channel, const ZelTimeRecord& time) {
    return Call(channel, Command::SetTime, ToWire(time)).result;
}

int NetworkHandReaderLink::zelGetSetupData(ZelHandle channel, ZelSetupRecord& setup) {
    const auto answer = Call(channel, Command::GetSetup);
    return Received(answer.result, answer.data, SetupFromWire, setup);
}

int NetworkHandReaderLink::zelHereIsSetupData(ZelHandle channel, const ZelSetupRecord& setup) {
    return Call(channel, Command::PutSetup, Bytes(setup.begin(), setup.end())).result;
}

int NetworkHandReaderLink::zelSetTimeZoneTable(ZelHandle channel, const ZelTimeZoneTable& table) {
    Bytes data;
    zelTimeZoneTableToData(table, data);
    return Call(channel, Command::SetTimeZoneTable, std::move(data)).result;
}

int NetworkHandReaderLink::zelClearUserDataBase(ZelHandle channel) {
    return Call(channel, Command::ClearUsers).result;
}

int NetworkHandReaderLink::zelEnterIdleMode(ZelHandle channel) {
    return Call(channel, Command::EnterIdle).result;
}

int NetworkHandReaderLink::zelSetDataBank(ZelHandle channel, int bank, const ZelBank& data) {
    // The bank number goes first as one byte, so data must stay below kMaxPayload: data of
    // kMaxPayload - 1 bytes makes a payload of exactly kMaxPayload.
    if (bank < 0 || bank > 255 || data.size() >= kMaxPayload) return kZelRefused;
    Bytes payload{static_cast<std::uint8_t>(bank)};
    payload.insert(payload.end(), data.begin(), data.end());
    return Call(channel, Command::SetBank, std::move(payload)).result;
}

int NetworkHandReaderLink::zelGetDataBank(ZelHandle channel, int bank, ZelBank& data) {
    if (bank < 0 || bank > 255) return kZelRefused;
    auto answer = Call(channel, Command::GetBank, {static_cast<std::uint8_t>(bank)});
    // On any failure, data keeps its earlier contents.
    if (answer.result == kZelOk) data = std::move(answer.data);
    return answer.result;
}

int NetworkHandReaderLink::zelResume(ZelHandle channel) {
    return Call(channel, Command::Resume).result;
}

int NetworkHandReaderLink::zelGetUserRecord(ZelHandle channel, const ZelIdRecord& id,
                                            ZelUserRecord& user) {
    const auto answer = Call(channel, Command::GetUser, Bytes(id.begin(), id.end()));
    return Received(answer.result, answer.data, UserFromWire, user);
}

int NetworkHandReaderLink::zelEnrollUser(ZelHandle channel, const ZelIdRecord& id,
                                         ZelUserRecord& user) {
    const auto answer = Call(channel, Command::EnrollUser, Bytes(id.begin(), id.end()));
    return Received(answer.result, answer.data, UserFromWire, user);
}

int NetworkHandReaderLink::zelDeleteUser(ZelHandle channel, const ZelIdRecord& id) {
    return Call(channel, Command::DeleteUser, Bytes(id.begin(), id.end())).result;
}

int NetworkHandReaderLink::GetEvent(ZelHandle channel, ZelEvent& event, bool& hasEvent) {
    const auto answer = Call(channel, Command::GetEvent);
    hasEvent = false;
    // An empty payload with kZelOk means the reader has no event: kZelOk with hasEvent false.
    if (answer.result != kZelOk || answer.data.empty()) return answer.result;
    const int result = Received(answer.result, answer.data, EventFromWire, event);
    hasEvent = result == kZelOk;
    return result;
}

}  // namespace tessera::readers

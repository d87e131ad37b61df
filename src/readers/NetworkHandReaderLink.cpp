#include "readers/NetworkHandReaderLink.h"

#include <unistd.h>

namespace tessera::readers {

namespace {

constexpr int kSerialBitRate = 9600;

std::string SerialDevice(std::string pattern, int portIndex) {
    const std::string token = "{index}";
    if (const auto at = pattern.find(token); at != std::string::npos)
        pattern.replace(at, token.size(), std::to_string(portIndex));
    return pattern;
}

// The result of a call whose answer carries a record: kZelBadAnswer when it does not parse.
template <typename Record, typename Parse>
int Received(int result, const Bytes& data, Parse parse, Record& record) {
    if (result != kZelOk) return result;
    const auto parsed = parse(data);
    if (!parsed) return kZelBadAnswer;
    record = *parsed;
    return kZelOk;
}

}  // namespace

ZelHandle NetworkHandReaderLink::NewChannel() {
    Drop();
    handle_ = ++lastHandle_;
    if (handle_ <= 0) handle_ = lastHandle_ = 1;
    return handle_;
}

void NetworkHandReaderLink::Drop() {
    line_.reset();
    serialDevice_.clear();
    handle_ = 0;
    unit_ = -1;
}

int NetworkHandReaderLink::CloseOpenChannel(ZelHandle channel) {
    if (channel == 0 || channel != handle_) return kZelNoChannel;
    Drop();
    return kZelOk;
}

ZelHandle NetworkHandReaderLink::zelInitWsock(const std::string& address, int port) {
    Drop();
    auto line = ConnectTcp(address, port, options_.timeout);
    if (!line) return 0;
    const auto handle = NewChannel();
    line_ = std::move(line);
    return handle;
}

ZelHandle NetworkHandReaderLink::zelInstallChannel(int portIndex) {
    Drop();
    const auto device = SerialDevice(options_.serialDevice, portIndex);
    if (portIndex < 0 || access(device.c_str(), R_OK | W_OK) != 0) return 0;
    const auto handle = NewChannel();
    serialDevice_ = device;
    return handle;
}

int NetworkHandReaderLink::zelOpenDirectChannel(ZelHandle channel, int bitRate) {
    if (channel == 0 || channel != handle_ || serialDevice_.empty()) return kZelNoChannel;
    if (bitRate != kSerialBitRate) return kZelRefused;
    line_ = OpenSerialLine(serialDevice_);
    if (!line_) {
        Drop();
        return kZelNoChannel;
    }
    return kZelOk;
}

NetworkHandReaderLink::Answer NetworkHandReaderLink::Call(ZelHandle channel, Command command,
                                                          Bytes payload) {
    if (channel == 0 || channel != handle_ || !line_) return {kZelNoChannel, {}};
    if (unit_ < 0) return {kZelNoReader, {}};
    const auto code = static_cast<std::uint8_t>(command);
    const Frame request{static_cast<std::uint8_t>(unit_), code, std::move(payload)};
    const auto answer = line_->Exchange(request, options_.timeout);
    if (!answer) {
        Drop();
        return {kZelNoAnswer, {}};
    }
    if (answer->address != unit_ || answer->command != (code | kAnswerFlag) ||
        answer->payload.empty())
        return {kZelBadAnswer, {}};
    if (answer->payload[0] != static_cast<std::uint8_t>(AnswerStatus::Ok)) return {kZelRefused, {}};
    return {kZelOk, Bytes(answer->payload.begin() + 1, answer->payload.end())};
}

int NetworkHandReaderLink::zelSetHandReader(ZelHandle channel, int readerAddress,
                                            ZelReaderInfo& info) {
    if (channel == 0 || channel != handle_ || !line_) return kZelNoChannel;
    if (readerAddress < 0 || readerAddress > kHighestUnitAddress) return kZelRefused;
    unit_ = readerAddress;
    const auto answer = Call(channel, Command::Identify);
    return Received(answer.result, answer.data, ReaderInfoFromWire, info);
}

int NetworkHandReaderLink::zelGetReaderInfo(ZelHandle channel, ZelReaderInfo& info) {
    const auto answer = Call(channel, Command::GetReaderInfo);
    const int result = Received(answer.result, answer.data, ReaderInfoFromWire, info);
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
    if (bank < 0 || bank > 255 || data.size() >= kMaxPayload) return kZelRefused;
    Bytes payload{static_cast<std::uint8_t>(bank)};
    payload.insert(payload.end(), data.begin(), data.end());
    return Call(channel, Command::SetBank, std::move(payload)).result;
}

int NetworkHandReaderLink::zelGetDataBank(ZelHandle channel, int bank, ZelBank& data) {
    if (bank < 0 || bank > 255) return kZelRefused;
    auto answer = Call(channel, Command::GetBank, {static_cast<std::uint8_t>(bank)});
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
    if (answer.result != kZelOk || answer.data.empty()) return answer.result;
    const int result = Received(answer.result, answer.data, EventFromWire, event);
    hasEvent = result == kZelOk;
    return result;
}

}  // namespace tessera::readers

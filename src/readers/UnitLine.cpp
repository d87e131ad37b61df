#include "readers/UnitLine.h"

#include "readers/HandReaderCommands.h"

namespace tessera::readers {

bool UnitLine::OpenTcp(const std::string& address, int port) {
    transport_ = ConnectTcp(address, port, options_.timeout);
    return IsOpen();
}

std::string UnitLine::SerialDevice(int portIndex) const {
    if (portIndex < 0) return {};
    std::string device = options_.serialDevice;
    const std::string token = "{index}";
    if (const auto at = device.find(token); at != std::string::npos)
        device.replace(at, token.size(), std::to_string(portIndex));
    return device;
}

bool UnitLine::OpenSerial(const std::string& device) {
    transport_ = OpenSerialLine(device);
    return IsOpen();
}

UnitAnswer UnitLine::Call(std::uint8_t unit, std::uint8_t command, Bytes payload) {
    if (!transport_) return Failure(CallResult::NotOpen);
    const auto answer = transport_->Exchange({unit, command, std::move(payload)}, options_.timeout);
    if (!answer) {
        Close();
        return Failure(CallResult::NoAnswer);
    }
    if (answer->address != unit || answer->command != (command | kAnswerFlag) ||
        answer->payload.empty())
        return Failure(CallResult::BadAnswer);
    if (answer->payload[0] != static_cast<std::uint8_t>(AnswerStatus::Ok))
        return Failure(CallResult::Refused, answer->payload[0]);
    return {CallResult::Ok, 0, Bytes(answer->payload.begin() + 1, answer->payload.end())};
}

}  // namespace tessera::readers

#pragma once
// One line to the units of a reader protocol (hand readers, terminals): opened on TCP or a
// serial device, one request at a time to a unit address, each answer checked to be that
// unit's answer to that request. A line that times out or breaks is closed.

#include <optional>
#include <string>

#include "readers/LineTransport.h"

namespace tessera::readers {

struct LinkOptions {
    // Serial port index i is this device with "{index}" replaced by i.
    std::string serialDevice = "/dev/ttyS{index}";
    Milliseconds timeout{3000};
};

enum class CallResult { Ok, NotOpen, NoAnswer, BadAnswer, Refused };

struct UnitAnswer {
    CallResult result = CallResult::Ok;
    std::uint8_t status = 0;  // the unit's status byte when it refused
    Bytes data;               // the answer's payload after its status byte
};

inline UnitAnswer Failure(CallResult result, std::uint8_t status = 0) {
    return {result, status, {}};
}

class UnitLine {
public:
    explicit UnitLine(LinkOptions options) : options_(std::move(options)) {}

    bool OpenTcp(const std::string& address, int port);
    // The serial device of a port index; empty when the index is negative.
    std::string SerialDevice(int portIndex) const;
    bool OpenSerial(const std::string& device);
    void Close() { transport_.reset(); }
    bool IsOpen() const { return transport_.has_value(); }

    UnitAnswer Call(std::uint8_t unit, std::uint8_t command, Bytes payload = {});

private:
    LinkOptions options_;
    std::optional<LineTransport> transport_;
};

}  // namespace tessera::readers

#pragma once
// One line to the units of a reader protocol (hand readers, terminals): opened on TCP or a
// serial device, one request at a time to a unit address, each answer checked to be that
// unit's answer to that request. A call left without its answer (a time-out, a broken line, a
// malformed or foreign answer) leaves the line to be opened afresh before the next request:
// the call can be repeated, and on TCP a late answer can never be taken for a later request's.

#include <functional>
#include <optional>
#include <string>

#include "readers/LineTransport.h"

namespace tessera::readers {

struct LinkOptions {
    // Serial port index i is this device with "{index}" replaced by i.
    std::string serialDevice = "/dev/ttyS{index}";
    Milliseconds timeout{3000};
    // Told of every wait for a connection or an answer; may give it up (none: waits run out).
    LineWait* watcher = nullptr;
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
    void Close();
    bool IsOpen() const { return static_cast<bool>(reopen_); }

    // NoAnswer also when the line could not be opened afresh for this call.
    UnitAnswer Call(std::uint8_t unit, std::uint8_t command, Bytes payload = {});

private:
    bool Open(std::function<std::optional<LineTransport>()> open);

    LinkOptions options_;
    std::function<std::optional<LineTransport>()> reopen_;  // empty: the line is closed
    std::optional<LineTransport> transport_;  // empty while open: reopened before the next call
};

}  // namespace tessera::readers

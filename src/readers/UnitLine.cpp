/*
 * Implements UnitLine's open-and-reopen scheme. A successful open keeps its opener in reopen_, so
 * Call can rebuild transport_ lazily after a call left without a proper answer; only Close forgets
 * the opener. The calls that wait on the network are bracketed by WatchedWait, so the watcher
 * hears of the end of each wait on every return path.
 */
#include "readers/UnitLine.h"

#include "readers/HandReaderCommands.h"

namespace tessera::readers {
namespace {

// Tells the watcher the wait is over however the call ends.
class WatchedWait {
public:
    // A null watcher is allowed and makes the guard do nothing.
    explicit WatchedWait(LineWait* watcher) : watcher_(watcher) {}
    ~WatchedWait() {
        if (watcher_) watcher_->WaitEnded();
    }
    // Not copyable, so each guard reports WaitEnded once.
    WatchedWait(const WatchedWait&) = delete;
    WatchedWait& operator=(const WatchedWait&) = delete;

private:
    LineWait* watcher_;
};

}  // namespace

bool UnitLine::Open(std::function<std::optional<LineTransport>()> open) {
    transport_ = open();
    // The opener is kept only when it worked, so a failed open leaves the line closed.
    reopen_ = transport_ ? std::move(open) : nullptr;
    return IsOpen();
}

bool UnitLine::OpenTcp(const std::string& address, int port) {
    const WatchedWait wait(options_.watcher);
    // The lambda captures copies, so the reopen function outlives the caller's arguments.
    return Open([address, port, timeout = options_.timeout, watcher = options_.watcher] {
        return ConnectTcp(address, port, timeout, watcher);
    });
}

std::string UnitLine::SerialDevice(int portIndex) const {
    if (portIndex < 0) return {};
    std::string device = options_.serialDevice;
    const std::string token = "{index}";
    // Only the first "{index}" is replaced: "/dev/ttyS{index}" with 2 gives "/dev/ttyS2", and with
    // no token every index gives the same device.
    if (const auto at = device.find(token); at != std::string::npos)
        device.replace(at, token.size(), std::to_string(portIndex));
    return device;
}

bool UnitLine::OpenSerial(const std::string& device) {
    return Open([device] { return OpenSerialLine(device); });
}

void UnitLine::Close() {
    transport_.reset();
    reopen_ = nullptr;
}

UnitAnswer UnitLine::Call(std::uint8_t unit, std::uint8_t command, Bytes payload) {
    // A line never opened, or closed, is NotOpen; a line whose transport was merely dropped is
    // not.
    if (!reopen_) return Failure(CallResult::NotOpen);
    const WatchedWait wait(options_.watcher);
    // The transport is rebuilt here when an earlier call dropped it; if that fails the result is
    // NoAnswer, but the line stays open for the next try.
    if (!transport_) transport_ = reopen_();
    if (!transport_) return Failure(CallResult::NoAnswer);
    const auto answer = transport_->Exchange({unit, command, std::move(payload)}, options_.timeout,
                                             options_.watcher);
    // A proper answer echoes the unit, sets kAnswerFlag on the command and carries at least the
    // status byte read below.
    const bool answered = answer && answer->address == unit &&
                          answer->command == (command | kAnswerFlag) && !answer->payload.empty();
    // This call's own answer may still be on its way: the next call gets a fresh line.
    if (!answered) transport_.reset();
    if (!answer) return Failure(CallResult::NoAnswer);
    if (!answered) return Failure(CallResult::BadAnswer);
    if (answer->payload[0] != static_cast<std::uint8_t>(AnswerStatus::Ok))
        return Failure(CallResult::Refused, answer->payload[0]);
    // Success strips the status byte, leaving only the record.
    return {CallResult::Ok, 0, Bytes(answer->payload.begin() + 1, answer->payload.end())};
}

}  // namespace tessera::readers

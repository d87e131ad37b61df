#pragma once
// One open line to the hand readers: a TCP connection or a serial port, both a file
// descriptor here. Every wait is bounded by the time-out given, and a watcher, when given, may
// give it up sooner.

#include <chrono>
#include <optional>
#include <string>

#include "readers/HandReaderFrame.h"
#include "readers/LineWait.h"

namespace tessera::readers {

using Milliseconds = std::chrono::milliseconds;

class LineTransport {
public:
    explicit LineTransport(int descriptor) : descriptor_(descriptor) {}
    LineTransport(LineTransport&& other) noexcept;
    LineTransport& operator=(LineTransport&& other) noexcept;
    LineTransport(const LineTransport&) = delete;
    LineTransport& operator=(const LineTransport&) = delete;
    ~LineTransport();

    // Sends the request and waits for one whole frame; nothing on a time-out, a broken line
    // or a malformed answer.
    std::optional<Frame> Exchange(const Frame& request, Milliseconds timeout,
                                  LineWait* watcher = nullptr);

private:
    void DropUnreadInput();
    bool SendAll(const Bytes& bytes, std::chrono::steady_clock::time_point deadline,
                 LineWait* watcher);
    int descriptor_ = -1;
};

std::optional<LineTransport> ConnectTcp(const std::string& address, int port, Milliseconds timeout,
                                        LineWait* watcher = nullptr);
// The serial line at 9600 bit/s, 8 data bits, no parity, one stop bit, raw.
std::optional<LineTransport> OpenSerialLine(const std::string& device);

// Waits until the descriptor is ready for events, the deadline passes or the watcher gives up.
bool WaitReady(int descriptor, short events, std::chrono::steady_clock::time_point deadline,
               LineWait* watcher = nullptr);

}  // namespace tessera::readers

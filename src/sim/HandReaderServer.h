#pragma once
// Where the simulated hand readers listen: a loopback TCP port (one connection at a time, as
// a line converter) or a pseudo-terminal standing in for a serial port.

#include <functional>
#include <string>

#include "sim/HandReaderUnits.h"
#include "sim/LineUnits.h"

namespace tessera::sim {

class HandReaderServer {
public:
    // Port 0 picks a free port. Both throw std::system_error when the system refuses.
    static HandReaderServer OnTcp(const std::string& address, int port);
    static HandReaderServer OnPseudoTerminal();
    HandReaderServer(HandReaderServer&& other) noexcept;
    HandReaderServer(const HandReaderServer&) = delete;
    HandReaderServer& operator=(const HandReaderServer&) = delete;
    HandReaderServer& operator=(HandReaderServer&&) = delete;
    ~HandReaderServer();

    // "address:port", or the path of the terminal's device to open as the serial port.
    const std::string& Where() const { return where_; }
    int Port() const { return port_; }

    // Answers requests until stop() says so; stop() is asked at least every 100 ms.
    // answered() runs after each answered request.
    void Serve(
        LineUnits& units, const std::function<bool()>& stop,
        const std::function<void()>& answered = [] {});

private:
    HandReaderServer() = default;
    void Accept();
    void ReadFromPeer(LineUnits& units, const std::function<void()>& answered);
    void ClosePeer();

    int listening_ = -1;  // TCP only
    int peer_ = -1;       // the connection, or the terminal's master side
    int keptOpen_ = -1;   // the terminal's own side, so the master never sees a hang-up
    bool terminal_ = false;
    int port_ = 0;
    std::string where_;
    readers::Bytes received_;
};

}  // namespace tessera::sim

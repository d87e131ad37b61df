#pragma once
// Simulated units on a loopback TCP line, answering on their own thread for as long as the
// object lives: the demo's readers and the tests' lines.

#include <atomic>
#include <string>
#include <thread>
#include <utility>

#include "sim/HandReaderServer.h"
#include "sim/HandReaderUnits.h"
#include "sim/TerminalUnits.h"

namespace tessera::sim {

// Where a line listens: a loopback address and a port (0: any free one).
struct LineAddress {
    std::string address = "127.0.0.1";
    int port = 0;
};

template <typename Units>
class ServedLine {
public:
    template <typename... UnitArguments>
    explicit ServedLine(const LineAddress& where, UnitArguments&&... arguments)
        : ServedLine(HandReaderServer::OnTcp(where.address, where.port),
                     std::forward<UnitArguments>(arguments)...) {}
    // On a server of one's own, such as a pseudo-terminal.
    template <typename... UnitArguments>
    explicit ServedLine(HandReaderServer server, UnitArguments&&... arguments)
        : units_(std::forward<UnitArguments>(arguments)...),
          server_(std::move(server)),
          thread_([this] { server_.Serve(units_, [this] { return stop_.load(); }); }) {}
    ~ServedLine() {
        stop_ = true;
        thread_.join();
    }
    ServedLine(const ServedLine&) = delete;
    ServedLine& operator=(const ServedLine&) = delete;

    Units& ServedUnits() { return units_; }
    int Port() const { return server_.Port(); }
    const std::string& Where() const { return server_.Where(); }

private:
    Units units_;
    HandReaderServer server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Hand readers at the given unit addresses.
class ServedReaderLine : public ServedLine<HandReaderUnits> {
public:
    explicit ServedReaderLine(const std::vector<int>& addresses, ReaderFaults faults = {},
                              const LineAddress& where = {}, int bankCount = 2)
        : ServedLine(where, addresses, faults, bankCount) {}
    HandReaderUnits& Units() { return ServedUnits(); }
};

// Terminals at the given unit addresses.
class ServedTerminalLine : public ServedLine<TerminalUnits> {
public:
    explicit ServedTerminalLine(const std::vector<int>& addresses, TerminalFaults faults = {},
                                const LineAddress& where = {})
        : ServedLine(where, addresses, faults) {}
    TerminalUnits& Units() { return ServedUnits(); }
};

}  // namespace tessera::sim

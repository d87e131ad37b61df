#pragma once
// Simulated hand readers on a loopback TCP line, answering on their own thread for as long as
// the object lives: the demo's reader and the tests' line.

#include <atomic>
#include <thread>
#include <vector>

#include "sim/HandReaderServer.h"

namespace tessera::sim {

class ServedReaderLine {
public:
    explicit ServedReaderLine(const std::vector<int>& addresses, ReaderFaults faults = {})
        : units_(addresses, faults),
          server_(HandReaderServer::OnTcp("127.0.0.1", 0)),
          thread_([this] { server_.Serve(units_, [this] { return stop_.load(); }); }) {}
    ~ServedReaderLine() {
        stop_ = true;
        thread_.join();
    }
    ServedReaderLine(const ServedReaderLine&) = delete;
    ServedReaderLine& operator=(const ServedReaderLine&) = delete;

    HandReaderUnits& Units() { return units_; }
    int Port() const { return server_.Port(); }

private:
    HandReaderUnits units_;
    HandReaderServer server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tessera::sim

#pragma once
// Simulated hand readers on a loopback TCP line, answering on their own thread for as long as
// the test runs.

#include <atomic>
#include <thread>
#include <vector>

#include "sim/HandReaderServer.h"

namespace tessera::test {

class SimulatedReaderLine {
public:
    explicit SimulatedReaderLine(const std::vector<int>& addresses,
                                 sim::ReaderFaults faults = {})
        : units_(addresses, faults),
          server_(sim::HandReaderServer::OnTcp("127.0.0.1", 0)),
          thread_([this] { server_.Serve(units_, [this] { return stop_.load(); }); }) {}
    ~SimulatedReaderLine() {
        stop_ = true;
        thread_.join();
    }
    sim::HandReaderUnits& Units() { return units_; }
    int Port() const { return server_.Port(); }

private:
    sim::HandReaderUnits units_;
    sim::HandReaderServer server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tessera::test

#pragma once
// The simulated Tarnex key reader: one unit at address 0 that has no key for the first polls
// and then presents the key given up front.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "sim/LineUnits.h"

namespace tessera::sim {

class KeyReaderUnit final : public LineUnits {
public:
    // key: 16 hexadecimal digits, or nothing for a reader no key is ever put in. The key is
    // presented from poll after + 1 on.
    KeyReaderUnit(std::optional<std::string> key, int after);

    std::optional<readers::Frame> Answer(const readers::Frame& request) override;
    std::string Describe() const override;
    int Polls() const;

private:
    mutable std::mutex mutex_;
    std::optional<readers::Bytes> key_;
    int after_;
    int polls_ = 0;
};

}  // namespace tessera::sim

#pragma once
// How a networked reader (hand reader or terminal) is reached: TCP/IP or a serial line, and
// its address on that line.

#include <cstdint>
#include <optional>
#include <string>

#include "catalog/DeviceSpec.h"

namespace tessera {

inline constexpr std::int32_t kHandReaderPort = 3001;

struct ReaderConnection {
    std::int32_t connectionType = 0;  // 0 TCP/IP, 1 serial
    std::string address;              // IP address or port number
    std::int32_t readerAddress = 0;
    std::int32_t port = 0;  // TCP port (terminals)
};

// Both reach the same unit: the same reader address on the same serial line, or at the same IP
// address and TCP port. A serial line has no TCP port to tell two units apart.
bool SameUnit(const ReaderConnection& a, const ReaderConnection& b);

// nullopt for a lock that is not a networked reader.
std::optional<ReaderConnection> ReaderConnectionOf(clsDeviceSpec& lockSpec);

bool ValidIPv4(const std::string& text);

}  // namespace tessera

#pragma once
// clsDSVTR: a Vantor time-and-attendance terminal. Its PropertyString carries the network
// settings and the 73-digit terminal setup, whose positions 72-78 hold the UserCapacity.

#include "catalog/DeviceSpec.h"

namespace tessera {

inline constexpr std::string_view kDefaultTerminalSetup =
    "0000170103062228631000050001000000000001600204001000021000100000000001001";

class clsDSVTR : public clsDeviceSpec {
public:
    clsDSVTR();

    // Written as seven zero-padded digits: the setup is digits only.
    void SetUserCapacity(std::int32_t value) override;

    std::string TCPIPAddress() const;
    void SetTCPIPAddress(std::string_view value);
    std::int32_t PortNumber() const;
    void SetPortNumber(std::int32_t value);
    std::string SetupString() const;
    void SetSetupString(std::string_view value);
    std::int32_t readerAddress() const;
    void SetreaderAddress(std::int32_t value);
    // 0 TCP/IP, 1 serial line.
    std::int32_t ConnectionType() const;
    void SetConnectionType(std::int32_t value);
    // Only the last digit of the port number is kept.
    std::int32_t ComPort() const;
    void SetComPort(std::int32_t value);
};

}  // namespace tessera

#pragma once
// Device settings objects of the hand readers: the Palmgate QM controller (clsDSPGC) and the
// Palmgate II reader (clsDSZEL). Both carry the reader's 128-byte setup block as 256 upper-case
// hexadecimal digits.

#include <cstdint>
#include <vector>

#include "catalog/DeviceSpec.h"
#include "catalog/HexBytes.h"

namespace tessera {

inline constexpr std::string_view kDefaultHandReaderSetup =
    "000035230000000000000000000034230000000000000000000033230000000000000000000032230000000000000000000031230000000000000000000064000105000100000000000005000A000202003200000200010B00383D002A0300000000000000000000000000000000000000000000000000000000000000000000";

class clsHandReaderSpec : public clsDeviceSpec {
public:
    std::string SetupString() const { return ReadText(setup_); }
    void SetSetupString(std::string_view value) { WriteText(setup_, value); }
    // 128 bytes; throws std::invalid_argument when the string is not hexadecimal.
    std::vector<std::uint8_t> SetupBytes() const { return HexToBytes(SetupString()); }
    void SetSetupBytes(const std::vector<std::uint8_t>& bytes) {
        SetSetupString(BytesToHex(bytes));
    }

protected:
    clsHandReaderSpec(std::string defaultPropertyString, PropertyField setup,
                      PropertyField capacity);

private:
    PropertyField setup_;
};

class clsDSPGC : public clsHandReaderSpec {
public:
    clsDSPGC();

    bool UpdateSetupDuringProgramming() const;
    void SetUpdateSetupDuringProgramming(bool value);
};

// ConnectionType: 0 TCP/IP, 1 serial line.
class clsDSZEL : public clsHandReaderSpec {
public:
    clsDSZEL();

    std::int32_t ConnectionType() const;
    void SetConnectionType(std::int32_t value);
    // Empty when unset (the field then holds the blank mask).
    std::string TCPIPAddress() const;
    void SetTCPIPAddress(std::string_view value);
    // Only the last digit of the port number is kept.
    std::int32_t ComPort() const;
    void SetComPort(std::int32_t value);
    std::int32_t readerAddress() const;
    void SetreaderAddress(std::int32_t value);
};

}  // namespace tessera

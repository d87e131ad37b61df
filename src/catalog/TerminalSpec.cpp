/*
 * Lays a terminal's settings out as fixed fields of the clsDeviceSpec property string: address,
 * port, setup text, reader address, connection type and COM port. Each field is read and written
 * through the base-class helpers by start position and width. The constructor builds a default
 * string from a blank dotted address, port 2001, the default setup and trailing digits, and names
 * kCapacity as the capacity field.
 */
#include "catalog/TerminalSpec.h"

#include <cstdio>

namespace tessera {
namespace {

constexpr PropertyField kAddress{1, 15};
constexpr PropertyField kPortNumber{16, 10};
constexpr PropertyField kSetup{26, 73};
constexpr PropertyField kCapacity{72, 7};
constexpr PropertyField kReaderAddress{99, 2};
constexpr PropertyField kConnectionType{101, 1};
constexpr PropertyField kComPort{102, 1};

}  // namespace

clsDSVTR::clsDSVTR()
    : clsDeviceSpec({8, 8, 16, 1, 12},
                    "   .   .   .   2001      " + std::string(kDefaultTerminalSetup) + "1 01",
                    kCapacity) {}

void clsDSVTR::SetUserCapacity(std::int32_t value) {
    char digits[16];
    // Zero padding keeps values up to seven digits at a fixed width of seven; for example, 250 is
    // written as 0000250.
    std::snprintf(digits, sizeof digits, "%07d", value);
    WriteText(kCapacity, digits);
}

std::string clsDSVTR::TCPIPAddress() const { return ReadAddress(kAddress); }

void clsDSVTR::SetTCPIPAddress(std::string_view value) { WriteAddress(kAddress, value); }

std::int32_t clsDSVTR::PortNumber() const {
    return static_cast<std::int32_t>(ReadNumber(kPortNumber));
}

void clsDSVTR::SetPortNumber(std::int32_t value) { WriteNumber(kPortNumber, value); }

std::string clsDSVTR::SetupString() const { return ReadText(kSetup); }

void clsDSVTR::SetSetupString(std::string_view value) { WriteText(kSetup, value); }

std::int32_t clsDSVTR::readerAddress() const {
    return static_cast<std::int32_t>(ReadNumber(kReaderAddress));
}

void clsDSVTR::SetreaderAddress(std::int32_t value) { WriteNumber(kReaderAddress, value); }

std::int32_t clsDSVTR::ConnectionType() const {
    return static_cast<std::int32_t>(ReadNumber(kConnectionType));
}

void clsDSVTR::SetConnectionType(std::int32_t value) { WriteNumber(kConnectionType, value); }

std::int32_t clsDSVTR::ComPort() const { return static_cast<std::int32_t>(ReadNumber(kComPort)); }

void clsDSVTR::SetComPort(std::int32_t value) { WriteLastDigit(kComPort, value); }

}  // namespace tessera

/*
 * Lays out the PropertyString of the two hand readers as fixed fields given as start position and
 * width, and builds each reader's default string. Both pass their setup and capacity fields to
 * clsHandReaderSpec, which keeps the setup field for the setup accessors and hands the capacity
 * field and default string to clsDeviceSpec.
 */
#include "catalog/HandReaderSpecs.h"

namespace tessera {
namespace {

constexpr PropertyField kPgcUpdateSetup{1, 1};
constexpr PropertyField kPgcSetup{2, 256};
// Follows the 256-digit setup block at 2 to 257, so the default ends with the capacity "1000 ".
constexpr PropertyField kPgcCapacity{258, 5};

constexpr PropertyField kZelConnectionType{1, 1};
constexpr PropertyField kZelAddress{2, 15};
constexpr PropertyField kZelComPort{17, 1};
constexpr PropertyField kZelReaderAddress{18, 3};
constexpr PropertyField kZelSetup{21, 256};
// After the connection type (1), address (2-16), COM port (17), reader address (18-20) and setup
// block (21-276).
constexpr PropertyField kZelCapacity{277, 5};

}  // namespace

clsHandReaderSpec::clsHandReaderSpec(std::string defaultPropertyString, PropertyField setup,
                                     PropertyField capacity)
    : clsDeviceSpec({5, 4, 16, 4, 12}, std::move(defaultPropertyString), capacity), setup_(setup) {}

clsDSPGC::clsDSPGC()
    : clsHandReaderSpec("1" + std::string(kDefaultHandReaderSetup) + "1000 ", kPgcSetup,
                        kPgcCapacity) {}

bool clsDSPGC::UpdateSetupDuringProgramming() const { return ReadFlag(kPgcUpdateSetup); }

void clsDSPGC::SetUpdateSetupDuringProgramming(bool value) { WriteFlag(kPgcUpdateSetup, value); }

clsDSZEL::clsDSZEL()
    : clsHandReaderSpec("1   .   .   .   1  0" + std::string(kDefaultHandReaderSetup) + "32512",
                        kZelSetup, kZelCapacity) {}

std::int32_t clsDSZEL::ConnectionType() const {
    return static_cast<std::int32_t>(ReadNumber(kZelConnectionType));
}

void clsDSZEL::SetConnectionType(std::int32_t value) { WriteNumber(kZelConnectionType, value); }

std::string clsDSZEL::TCPIPAddress() const { return ReadAddress(kZelAddress); }

void clsDSZEL::SetTCPIPAddress(std::string_view value) { WriteAddress(kZelAddress, value); }

std::int32_t clsDSZEL::ComPort() const {
    return static_cast<std::int32_t>(ReadNumber(kZelComPort));
}

void clsDSZEL::SetComPort(std::int32_t value) { WriteLastDigit(kZelComPort, value); }

std::int32_t clsDSZEL::readerAddress() const {
    return static_cast<std::int32_t>(ReadNumber(kZelReaderAddress));
}

void clsDSZEL::SetreaderAddress(std::int32_t value) { WriteNumber(kZelReaderAddress, value); }

}  // namespace tessera

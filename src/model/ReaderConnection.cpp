/*
 * Reduces a clsDSZEL or clsDSVTR lock spec to a ReaderConnection and compares two connections for
 * the same unit; any other spec gives nullopt. Also checks IPv4 text.
 */
#include "model/ReaderConnection.h"

#include <arpa/inet.h>

#include "catalog/HandReaderSpecs.h"
#include "catalog/TerminalSpec.h"

namespace tessera {

std::optional<ReaderConnection> ReaderConnectionOf(clsDeviceSpec& lockSpec) {
    if (auto* reader = dynamic_cast<clsDSZEL*>(&lockSpec)) {
        // address holds the IP text for type 0 and the COM port number as text otherwise; only
        // clsDSVTR supplies a TCP port, so clsDSZEL keeps 0.
        return ReaderConnection{reader->ConnectionType(),
                                reader->ConnectionType() == 0 ? reader->TCPIPAddress()
                                                              : std::to_string(reader->ComPort()),
                                reader->readerAddress(), 0};
    }
    if (auto* terminal = dynamic_cast<clsDSVTR*>(&lockSpec)) {
        return ReaderConnection{terminal->ConnectionType(),
                                terminal->ConnectionType() == 0
                                    ? terminal->TCPIPAddress()
                                    : std::to_string(terminal->ComPort()),
                                terminal->readerAddress(), terminal->PortNumber()};
    }
    return std::nullopt;
}

bool SameUnit(const ReaderConnection& a, const ReaderConnection& b) {
    return a.connectionType == b.connectionType && a.address == b.address &&
           a.readerAddress == b.readerAddress && (a.connectionType != 0 || a.port == b.port);
}

bool ValidIPv4(const std::string& text) {
    in_addr parsed{};
    return inet_pton(AF_INET, text.c_str(), &parsed) == 1;
}

}  // namespace tessera

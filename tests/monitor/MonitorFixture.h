#pragma once
// A facility with an export folder, an on-line hand reader door on a simulated reader line
// and the monitor's poller for it.

#include <vector>

#include "audit/MonitorFileNames.h"
#include "catalog/DeviceTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "model/DoorSaveRules.h"
#include "monitor/ReaderPoller.h"
#include "readers/NetworkHandReaderLink.h"
#include "readers/NetworkTerminalLink.h"
#include "readers/SimulatedReaderLine.h"
#include "store/StoreFixture.h"

namespace tessera::test {

class MonitorFixture : public StoreFixture {
protected:
    MonitorFixture() {
        facility.FaciltyNumber = 3;
        facility.ExportSetting = 3;  // the root's Export folder
        std::filesystem::create_directories(facility.ExportPath());
        files = MonitorFilesOf(facility);
    }

    // A hand reader door at 127.0.0.1, reader address 1; the readers' port is the line's.
    std::int32_t AddHandReader(int port) {
        facility.HandReaderPort = port;
        DoorEdit edit = NewDoorEdit(connection, kPalmgateII);
        edit.door.Name = "Hand";
        auto& lock = dynamic_cast<clsDSZEL&>(edit.door.LockSpec());
        lock.SetConnectionType(0);
        lock.SetTCPIPAddress("127.0.0.1");
        lock.SetreaderAddress(1);
        EXPECT_EQ(SaveDoorWithRules(edit, connection, facility, ui), kSuccess);
        return edit.door.ID;
    }

    monitor::ReaderPoller Poller(const std::vector<MonitorDoorLine>& doors,
                                 const std::filesystem::path& events) {
        return monitor::ReaderPoller(
            {link, terminalLink}, doors, events, facility.AuditsToSave,
            [this](const std::string& line) { reports.push_back(line); }, [] { return false; });
    }

    // Rounds until the readers have nothing left, as --once does.
    void PollUntilEmpty(monitor::ReaderPoller& poller) {
        while (poller.PollRound().taken > 0) {
        }
    }

    static readers::ZelEvent Event(std::uint8_t code, const std::string& id, std::uint8_t second) {
        readers::ZelEvent event{{26, 12, 12, 10, 15, second}, code, {}};
        EXPECT_EQ(readers::zelTextToID(id, event.id), 0);
        return event;
    }

    readers::NetworkHandReaderLink link{{"/dev/ttyS{index}", readers::Milliseconds(500)}};
    readers::NetworkTerminalLink terminalLink{{"/dev/ttyS{index}", readers::Milliseconds(500)}};
    MonitorFiles files;
    std::vector<std::string> reports;
};

}  // namespace tessera::test

// Whether the monitor runs, read from its pid file; the arguments the program starts it with.

#include <gtest/gtest.h>
#include <unistd.h>

#include "TestRoot.h"
#include "app/MonitorProcess.h"
#include "audit/MonitorFileNames.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "testing/FixedClock.h"

namespace tessera {
namespace {

class MonitorProcessTest : public ::testing::Test {
protected:
    MonitorProcessTest() {
        facility.FaciltyNumber = 12;
        facility.ExportSetting = 3;  // the root's Export folder
        std::filesystem::create_directories(facility.ExportPath());
    }

    test::TestRoot root;
    FixedClock clock{ToOleDate(2026, 12, 12)};
    clsFacility facility{root.Paths(), clock};
};

TEST_F(MonitorProcessTest, APidFileNotNamingALiveMonitorCountsAsStopped) {
    const auto pid = MonitorFilesOf(facility).pid;
    EXPECT_EQ(RunningMonitor(facility), std::nullopt);  // no file
    // This process is alive but is not the monitor; the others are no process at all.
    for (const std::string& text : std::vector<std::string>{
             std::to_string(getpid()) + "\n", "0\n", "-1\n", "garbage\n", "", "2147483647\n"}) {
        WriteNewFile(pid, text);
        EXPECT_EQ(RunningMonitor(facility), std::nullopt) << text;
    }
}

TEST_F(MonitorProcessTest, TheArgumentsNameTheFacilitysFilesAndMask) {
    const auto files = MonitorFilesOf(facility);
    EXPECT_EQ(files.events, facility.ExportPath() / "Monitor-012.evt");
    facility.HandReaderSerialDevice = "/dev/ttyUSB{index}";
    EXPECT_EQ(MonitorArguments(facility),
              (std::vector<std::string>{"--doors", files.doors.string(), "--events",
                                        files.events.string(), "--mask", facility.AuditsToSave,
                                        "--pid", files.pid.string(), "--serial-device",
                                        "/dev/ttyUSB{index}"}));
    EXPECT_EQ(MonitorProgram().filename(), "tessera-monitor");
}

}  // namespace
}  // namespace tessera

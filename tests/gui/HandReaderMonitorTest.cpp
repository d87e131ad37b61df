/*
 * Runs the hand reader monitor against a simulated reader line, with one Palmgate II door at unit
 * 1 and one person, Ada, whose hand credential carries the id "1001". QueueHand puts an event for
 * that id on the line before the monitor starts. The first test then polls StoreEvents until the
 * event lands as an audit under Ada's name, and checks that StopMonitoring ends the run. The
 * second test deletes every door, so StartMonitoring refuses and tells the user. The destructor
 * closes the session so that each test ends with it closed.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "SessionFixture.h"
#include "TestPaths.h"
#include "app/FacilitySession.h"
#include "app/MonitorProcess.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "gui/HandReaderMonitor.h"
#include "readers/SimulatedReaderLine.h"
#include "store/CredentialStore.h"
#include "store/DoorStore.h"
#include "store/PeopleStore.h"
#include "testing/ScriptedUi.h"

namespace tessera::gui {
namespace {

// Event code given to the queued hand event.
constexpr std::uint8_t kIdentityVerified = 7;

// A facility with one Palmgate II door at unit 1 of a simulated line, holding Ada's hand.
class HandReaderMonitorTest : public test::SessionFixture {
protected:
    HandReaderMonitorTest() {
        // Points the facility's hand reader port at the simulated line before the door and the
        // monitor are made from the facility.
        facility.HandReaderPort = line.Port();
        AddGate();
        AddHand("1001");
    }
    ~HandReaderMonitorTest() override { session.Close(true); }

    void AddGate() {
        auto reader = MakeDeviceSpec(kPalmgateII, facility);
        // The spec made for kPalmgateII must be a clsDSZEL; a dynamic_cast to a reference throws
        // std::bad_cast if it is not.
        auto& zel = dynamic_cast<clsDSZEL&>(*reader);
        // Connection type 0 with a local address and reader address 1 ties the door to unit 1, the
        // only unit of the line built with {1}.
        zel.SetConnectionType(0);
        zel.SetTCPIPAddress("127.0.0.1");
        zel.SetreaderAddress(1);
        DeviceRecord door;
        door.Name = "Gate";
        door.DevType = kPalmgateII;
        door.CredentialSupport = kCredHand;
        // The reader's settings reach the stored door only through this property string.
        door.PropertyString = reader->PropertyString();
        ASSERT_EQ(DoorStore(session.Connection()).SaveDevice(door), kSuccess);
    }

    void AddHand(const std::string& id) {
        PersonRecord person;
        person.LastName = "Lovelace";
        person.FirstName = "Ada";
        ASSERT_EQ(PeopleStore(session.Connection()).SavePerson(person), kSuccess);
        CredentialRecord hand;
        hand.OwnerId = person.ID;
        hand.cType = kCredHand;
        hand.cFunction = 1;
        hand.Value = "0123456789ABCDEF01";
        // AddHand and QueueHand take the same id, "1001", which is what ties the queued event to
        // Ada's name in the audit.
        hand.PlusPin = id;
        ASSERT_EQ(CredentialStore(session.Connection()).SaveCredential(hand), kSuccess);
    }

    void QueueHand(const std::string& id) {
        readers::ZelEvent event;
        event.time = readers::TimeRecord({2026, 12, 13, 9, 15, 0});
        event.code = kIdentityVerified;
        // Converts the text id into the event's id field.
        readers::zelTextToID(id, event.id);
        line.Units().QueueEvent(1, event);
    }

    std::int64_t Audits() {
        return session.Connection().Database().execAndGet("SELECT COUNT(*) FROM Audits").getInt64();
    }

    test::SimulatedReaderLine line{{1}};
};

TEST_F(HandReaderMonitorTest, EventsReachTheAuditsWhileItRunsAndStopEndsIt) {
    QueueHand("1001");
    HandReaderMonitor monitor(facility, session, ui, test::kMonitorProgram);
    // Counts stateChanged from start to stop; at least two signals are expected, one for each
    // change.
    QSignalSpy changes(&monitor, &HandReaderMonitor::stateChanged);

    ASSERT_TRUE(monitor.StartMonitoring());
    EXPECT_EQ(monitor.StatusText(), "Monitor Running");
    // Each poll calls StoreEvents, then checks Audits, until one row appears or 10000 ms pass.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            monitor.StoreEvents();
            return Audits() == 1;
        },
        10000));
    EXPECT_EQ(session.Connection()
                  .Database()
                  .execAndGet("SELECT AuName FROM Audits")
                  .getString(),
              "Lovelace, Ada");

    monitor.StopMonitoring();
    EXPECT_FALSE(monitor.Running());
    EXPECT_EQ(monitor.StatusText(), "Monitor Stopped");
    // After a stop, no monitor may still be registered as running for the facility.
    EXPECT_FALSE(RunningMonitor(facility));
    EXPECT_GE(changes.count(), 2);
    // Still one audit after stopping, so the stop stored no second copy of the event.
    EXPECT_EQ(Audits(), 1);
}

TEST_F(HandReaderMonitorTest, NothingToMonitorIsToldAndNothingStarts) {
    // With no door rows there is nothing online, so the monitor must not start.
    session.Connection().Database().exec("DELETE FROM Door");
    HandReaderMonitor monitor(facility, session, ui, test::kMonitorProgram);

    EXPECT_FALSE(monitor.StartMonitoring());

    const std::vector<ScriptedUi::Shown> told{
        {"No Doors To Monitor", "No Doors are configured as online"}};
    EXPECT_EQ(ui.shown(), told);
    EXPECT_EQ(monitor.StatusText(), "Monitor Stopped");
}

}  // namespace
}  // namespace tessera::gui

/*
 * Tests on-line programming of doors whose readers are reached over the network. RouteChosenDoors
 * splits the chosen doors into offline and on-line lists. ProgramOnLineDoors programs each on-line
 * door through the hand reader or terminal link and returns the doors it programmed. The fixture
 * serves a simulated hand reader line with unit 3 and a terminal line with unit 2, builds doors
 * that point at them, and checks the last-programmed date stored for each door.
 */
#include "catalog/CredentialTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/TerminalSpec.h"
#include "model/Device.h"
#include "programming/GenerationRun.h"
#include "programming/OnLineProgramming.h"
#include "readers/NetworkHandReaderLink.h"
#include "readers/NetworkTerminalLink.h"
#include "readers/SimulatedReaderLine.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

// Reader 3 answers on the facility's hand reader port; no reader 5 is on the line.
class OnLineProgrammingTest : public test::CredentialFixture {
protected:
    // Hand reader doors are reached through the facility's hand reader port, so it is pointed at
    // the simulated line.
    OnLineProgrammingTest() { facility.HandReaderPort = line.Port(); }

    // A Palmgate II hand door given the same connection type and loopback address as the terminal
    // door, with the unit number set as its reader address.
    std::int32_t HandReaderDoor(const std::string& name, std::int32_t unit) {
        clsDevice door(connection);
        EXPECT_EQ(door.UpdateFromDB(AddTypedDoor(name, kPalmgateII, kCredHand, 400)), kSuccess);
        auto& reader = dynamic_cast<clsDSZEL&>(door.LockSpec());
        reader.SetConnectionType(0);
        reader.SetTCPIPAddress("127.0.0.1");
        reader.SetreaderAddress(unit);
        EXPECT_EQ(door.Save(), kSuccess);
        return door.ID;
    }

    // A new person's hand credential carries the given ID as PlusPin and is granted on the door;
    // the single grant makes the reader expect exactly one user.
    void GrantHand(std::int32_t door, const std::string& ID) {
        CredentialRecord credential;
        credential.OwnerId = AddPerson("Hand " + ID, "Ann");
        credential.cType = kCredHand;
        credential.cFunction = 1;
        credential.Value = "0123456789ABCDEF01";
        credential.PlusPin = ID;
        credential.Other = "120;3";
        ASSERT_EQ(credentialStore.SaveCredential(credential), kSuccess);
        ASSERT_EQ(Grant(door, credential.ID, "01000000"), kSuccess);
    }

    // A Vantor card door on the served terminal line's port, addressed as the given unit.
    std::int32_t TerminalDoor(const std::string& name, std::int32_t unit) {
        clsDevice door(connection);
        EXPECT_EQ(door.UpdateFromDB(AddTypedDoor(name, kVantor, kCredCard, 400)), kSuccess);
        auto& terminal = dynamic_cast<clsDSVTR&>(door.LockSpec());
        terminal.SetConnectionType(0);
        terminal.SetTCPIPAddress("127.0.0.1");
        terminal.SetPortNumber(terminals.Port());
        terminal.SetreaderAddress(unit);
        EXPECT_EQ(door.Save(), kSuccess);
        return door.ID;
    }

    // A door counts as programmed only when its stored date equals the fixture clock, which does
    // not move during a test.
    bool MarkedProgrammed(std::int32_t door) {
        OleDate programmed = 0;
        EXPECT_EQ(doorStore.GetDoorLastProgrammedDate(door, programmed), kSuccess);
        return programmed == clock.Now();
    }

    test::SimulatedReaderLine line{{3}};
    sim::ServedTerminalLine terminals{std::vector<int>{2}};
    readers::NetworkHandReaderLink link{{"/dev/ttyS{index}", readers::Milliseconds(500)}};
    readers::NetworkTerminalLink terminalLink{{"/dev/ttyS{index}", readers::Milliseconds(500)}};
};

TEST_F(OnLineProgrammingTest, ChosenReadersAndTerminalsAreProgrammedOnLineAndMarkedProgrammed) {
    const std::int32_t lab = HandReaderDoor("Lab", 3);
    const std::int32_t lobby = AddTypedDoor("Lobby", kQMLock, kCredPIN, 100);
    const std::int32_t dock = TerminalDoor("Dock", 2);
    GrantHand(lab, "1001");

    const ChosenDoorRoutes routes = RouteChosenDoors(connection, {lobby, lab, dock});
    // The QM lock has no on-line link and stays offline. On-line doors keep the order in which
    // they were chosen.
    EXPECT_EQ(routes.offline, std::vector<std::int32_t>{lobby});
    ASSERT_EQ(routes.onLine, (std::vector<std::int32_t>{lab, dock}));

    EXPECT_EQ(ProgramOnLineDoors(connection, ui, routes.onLine, {link, terminalLink}),
              (std::vector<std::int32_t>{lab, dock}));
    EXPECT_EQ(line.Units().Reader(3)->users.size(), 1u);
    EXPECT_TRUE(terminals.Units().Terminal(2)->clock);
    EXPECT_TRUE(MarkedProgrammed(lab));
    EXPECT_TRUE(MarkedProgrammed(dock));
    EXPECT_TRUE(ui.shown().empty());
}

// Reader 5 is not on the line and never answers; it is reported, and Lab is still programmed
// afterwards.
TEST_F(OnLineProgrammingTest, AReaderThatNeverAnswersIsReportedAndTheNextDoorStillRuns) {
    const std::int32_t gone = HandReaderDoor("Gone", 5);
    const std::int32_t lab = HandReaderDoor("Lab", 3);
    GrantHand(lab, "1001");

    EXPECT_EQ(ProgramOnLineDoors(connection, ui, {gone, lab}, {link, terminalLink}),
              std::vector<std::int32_t>{lab});

    // Two messages in order: one for the reader that did not answer, then one general error for
    // the run.
    const std::vector<ScriptedUi::Shown> told{
        {"", "No Reader Found - Check Hand Reader Connection Settings"},
        {"Error During Programming",
         "Unable to program, check door connection settings and connections."}};
    EXPECT_EQ(ui.shown(), told);
    EXPECT_FALSE(MarkedProgrammed(gone));
    EXPECT_TRUE(MarkedProgrammed(lab));
}

}  // namespace
}  // namespace tessera

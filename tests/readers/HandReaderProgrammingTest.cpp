/*
 * Tests HandReaderProgrammer programming a door's hand reader from stored credentials and time
 * zones, over a simulated TCP line and over a pseudo-terminal. The fixture adds a hand door
 * pointed at unit 3 on loopback. GrantHand stores a hand credential and grants it to the door with
 * a time zone string, EnrolAtTheReader seeds users the reader held before, and UserIDs lists what
 * the reader holds at the end. Tests cover what reaches the reader and how intervals are merged
 * into time zone slots. They also cover credentials left out with reasons, bank capacity, refused
 * commands, and readers that stay silent or report no bank count.
 */
#include "catalog/CredentialTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "model/Device.h"
#include "readers/HandReaderProgramming.h"
#include "readers/NetworkHandReaderLink.h"
#include "readers/SimulatedReaderLine.h"
#include "readers/ZelRecordsFromModel.h"
#include "store/CredentialFixture.h"

namespace tessera::readers {
namespace {

sim::ReaderFaults Faults(bool silent, bool noBankCount) {
    sim::ReaderFaults faults;
    faults.silent = silent;
    faults.noBankCount = noBankCount;
    return faults;
}

class HandReaderProgrammingTest : public test::CredentialFixture {
protected:
    // Only unit 3 is served, with the given faults and bank count (2 unless a test passes
    // another).
    explicit HandReaderProgrammingTest(sim::ReaderFaults faults = {}, int bankCount = 2)
        : line({3}, faults, {}, bankCount) {
        EXPECT_EQ(door.UpdateFromDB(AddTypedDoor("Lab", kPalmgateII, kCredHand, 400)), kSuccess);
        auto& reader = dynamic_cast<clsDSZEL&>(door.LockSpec());
        // Connection type 0 with the loopback address; the port reaches the programmer through its
        // options, built from line.Port().
        reader.SetConnectionType(0);
        reader.SetTCPIPAddress("127.0.0.1");
        reader.SetreaderAddress(3);
    }

    void GrantHand(const std::string& ID, const std::string& handTemplate,
                   const std::string& TZInfo) {
        // The template text goes in Value and the reader ID in PlusPin; the first test reads 120
        // from Other back as the threshold.
        CredentialRecord credential;
        credential.OwnerId = AddPerson("Hand " + ID, "Ann");
        credential.cType = kCredHand;
        credential.cFunction = 1;
        credential.Value = handTemplate;
        credential.PlusPin = ID;
        credential.Other = "120;3";
        ASSERT_EQ(credentialStore.SaveCredential(credential), kSuccess);
        // As the tests show, a '1' at position i of TZInfo grants time zone i+1: "01000000" gives
        // zone 2 and "01100000" gives zones 2 and 3.
        ASSERT_EQ(Grant(door.ID, credential.ID, TZInfo), kSuccess);
    }

    // A user the reader held before the program touched it.
    void EnrolAtTheReader(const std::string& ID) {
        ZelUserRecord user;
        ASSERT_EQ(zelTextToID(ID, user.id), 0);
        line.Units().Enrol(user);
    }

    // The IDs of the users the reader at unit 3 holds.
    std::vector<std::string> UserIDs() {
        // value() throws if unit 3 is missing; users are keyed by ID text, so the IDs come back in
        // key order.
        const sim::SimulatedReader reader = line.Units().Reader(3).value();
        std::vector<std::string> IDs;
        for (const auto& [ID, user] : reader.users) IDs.push_back(ID);
        return IDs;
    }

    test::SimulatedReaderLine line;
    NetworkHandReaderLink link{{"/dev/ttyS{index}", Milliseconds(500)}};
    HandReaderProgrammer programmer{
        link, connection, ui, clock, {line.Port()}};
    clsDevice door{connection};
};

TEST_F(HandReaderProgrammingTest, ADoorsScheduleAndHandsReachTheReader) {
    // OLE dates count days from 1899-12-30, so midnight plus 8/24 is 08:00 with no date part; only
    // the time matters here.
    const OleDate midnight = ToOleDate(1899, 12, 30);
    ASSERT_EQ(scheduleStore.SaveTimeZone(2, "Day Shift", midnight + 8.0 / 24, midnight + 17.0 / 24,
                                         "0111110"),
              kSuccess);
    GrantHand("1001", "0123456789ABCDEF01", "01000000");
    GrantHand("2002", "FFFFFFFFFFFFFFFFFF", "01000000");

    EXPECT_TRUE(programmer.ProgramReader(door));

    const auto reader = line.Units().Reader(3);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->clock, (ZelTimeRecord{26, 12, 12, 10, 30, 0}));
    ZelSetupRecord setup{};
    // The expected setup is all zeros plus the year's daylight-saving dates, which are added only
    // when the local zone has them.
    if (const auto dates = LocalDaylightDates(2026)) PutDaylightDates(setup, *dates);
    EXPECT_EQ(reader->setup, setup);
    // 08:00 to 17:00 becomes 80 and 170 in tenths of an hour, and days "0111110" set bits 1 to 5,
    // giving 0x3E.
    EXPECT_EQ(reader->table.zones[2][0], (ZelInterval{80, 170, 0x3E}));
    ASSERT_EQ(reader->banks.size(), 2u);
    EXPECT_EQ(BankUsers(reader->banks.at(0))->size(), 1u);
    ASSERT_EQ(reader->users.size(), 2u);
    const ZelUserRecord& first = reader->users.begin()->second;
    EXPECT_EQ(IdText(first.id), "1001");
    // The template text is packed two hex digits per byte, so byte 8 comes from characters 16 and
    // 17, "01".
    EXPECT_EQ(first.handTemplate[8], 0x01);
    EXPECT_EQ(first.threshold, 120);
    EXPECT_EQ(first.timeZone, 2);
    EXPECT_FALSE(reader->idle);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(ui.statuses(), (std::vector<std::string>{"Connected to Reader 3", ""}));
    EXPECT_EQ(link.OpenChannel(), 0);
}

TEST_F(HandReaderProgrammingTest, GetUserReadsAnEnrolledHandBack) {
    GrantHand("1001", "0123456789ABCDEF01", "01000000");
    ASSERT_TRUE(programmer.ProgramReader(door));
    ASSERT_TRUE(programmer.ConnectAndPrepare("3", "127.0.0.1", 0));

    const auto user = programmer.GetUser("1001");
    // An ID the reader lacks gives no user and the one message expected below.
    EXPECT_FALSE(programmer.GetUser("3003"));

    ASSERT_TRUE(user);
    EXPECT_EQ(IdText(user->id), "1001");
    const std::vector<ScriptedUi::Shown> told{{"Error Getting palmgate", "User Not Found"}};
    EXPECT_EQ(ui.shown(), told);
}

TEST_F(HandReaderProgrammingTest, AnAddressThatIsNoUnitIsRefusedBeforeConnecting) {
    dynamic_cast<clsDSZEL&>(door.LockSpec()).SetreaderAddress(255);

    // Address 255 is refused by both calls before connecting: no status lines, and the reader's
    // clock is never set.
    EXPECT_FALSE(programmer.ProgramReader(door));
    EXPECT_FALSE(programmer.ConnectAndPrepare("three", "127.0.0.1", 0));

    const ScriptedUi::Shown refused{"Invalid Input", "Must be Number between 0 and 255"};
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{refused, refused}));
    EXPECT_TRUE(ui.statuses().empty());
    EXPECT_FALSE(line.Units().Reader(3)->clock);
}

// 2002's template is three characters and 12X4 has a letter, so both are left out and named; 3003
// with the all-F template is kept.
TEST_F(HandReaderProgrammingTest, CredentialsTheReaderCannotTakeAreLeftOutAndNamed) {
    GrantHand("1001", "0123456789ABCDEF01", "01000000");
    GrantHand("2002", "ABC", "01000000");
    GrantHand("12X4", "0123456789ABCDEF01", "01000000");
    GrantHand("3003", "FFFFFFFFFFFFFFFFFF", "01000000");

    EXPECT_TRUE(programmer.ProgramReader(door));

    EXPECT_EQ(UserIDs(), (std::vector<std::string>{"1001", "3003"}));
    const std::vector<ScriptedUi::Shown> told{
        {"Hand Credentials Left Out",
         "These hand credentials cannot be sent to reader 3 and are left out:\n"
         "Hand 2002, Ann (ID 2002): the hand template is not 18 hexadecimal digits\n"
         "Hand 12X4, Ann (ID 12X4): the ID is not a number of 1 to 10 digits"}};
    EXPECT_EQ(ui.shown(), told);
}

// A reader of one bank holds 200 users: a 201st cannot be placed, and the reader is left as it
// was.
class HandReaderProgrammingOfOneBank : public HandReaderProgrammingTest {
protected:
    HandReaderProgrammingOfOneBank() : HandReaderProgrammingTest({}, 1) {}
};

TEST_F(HandReaderProgrammingOfOneBank, UsersBeyondWhatTheBanksHoldLeaveTheReaderUntouched) {
    EnrolAtTheReader("9009");
    for (int user = 1001; user <= 1201; ++user)
        GrantHand(std::to_string(user), "0123456789ABCDEF01", "01000000");

    // 9009 plus 201 users cannot fit one bank of 200. The capacity check runs before the clear, so
    // 9009 survives and the reader never goes idle.
    EXPECT_FALSE(programmer.ProgramReader(door));

    EXPECT_EQ(UserIDs(), std::vector<std::string>{"9009"});
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Error Sending Bank",
                                                    "Unable to send bank\nThe reader's banks "
                                                    "cannot hold all its users."}));
    EXPECT_FALSE(line.Units().Reader(3)->idle);
}

TEST_F(HandReaderProgrammingTest, ARightInSeveralTimeZonesGetsOneSlotHoldingThemAll) {
    const OleDate midnight = ToOleDate(1899, 12, 30);
    const auto at = [&](int hour) { return midnight + hour / 24.0; };
    ASSERT_EQ(scheduleStore.SaveTimeZone(2, "Day", at(8), at(17), "0111110"), kSuccess);
    // Night runs 22:00 to 06:00 and is split at midnight into {220, 239} and {0, 60}. The morning
    // part moves each day bit one place on, bit 6 wrapping to bit 0, so 0x60 becomes 0x41. Late
    // splits the same way, from 0x01 to 0x02.
    ASSERT_EQ(scheduleStore.SaveTimeZone(3, "Night", at(22), at(6), "0000011"), kSuccess);
    ASSERT_EQ(scheduleStore.SaveTimeZone(4, "Late", at(20), at(2), "1000000"), kSuccess);
    GrantHand("1001", "0123456789ABCDEF01", "01100000");
    GrantHand("2002", "0123456789ABCDEF01", "01100000");
    GrantHand("3003", "0123456789ABCDEF01", "01010000");
    GrantHand("4004", "0123456789ABCDEF01", "01110000");  // 5 intervals

    EXPECT_TRUE(programmer.ProgramReader(door));

    const auto reader = line.Units().Reader(3).value();
    const std::array<ZelInterval, 4> dayAndNight{
        {{80, 170, 0x3E}, {220, 239, 0x60}, {0, 60, 0x41}, {0, 0, 0}}};
    // 1001 and 2002 share zones 2 and 3, so they share slot 9, which holds Day then Night's two
    // parts. 3003's zones 2 and 4 get slot 10, and slot 11 stays empty. 4004 would need Day 1 +
    // Night 2 + Late 2 = 5 intervals.
    EXPECT_EQ(reader.table.zones[9], dayAndNight);
    EXPECT_EQ(reader.table.zones[3], (std::array<ZelInterval, 4>{
                                         {{220, 239, 0x60}, {0, 60, 0x41}, {0, 0, 0}, {0, 0, 0}}}));
    EXPECT_EQ(reader.table.zones[10][1], (ZelInterval{200, 239, 0x01}));
    EXPECT_EQ(reader.table.zones[11], (std::array<ZelInterval, 4>{}));
    EXPECT_EQ(UserIDs(), (std::vector<std::string>{"1001", "2002", "3003"}));
    EXPECT_EQ(reader.users.at("1001").timeZone, 9);
    EXPECT_EQ(reader.users.at("2002").timeZone, 9);
    EXPECT_EQ(reader.users.at("3003").timeZone, 10);
    const std::vector<ScriptedUi::Shown> told{
        {"Hand Credentials Left Out",
         "These hand credentials cannot be sent to reader 3 and are left out:\n"
         "Hand 4004, Ann (ID 4004): its time zones take more than 4 intervals, the most one "
         "reader time zone holds"}};
    EXPECT_EQ(ui.shown(), told);
}

// A command the reader refuses: which users it then holds (9009 was there before), and what
// the person is told. Only a clock or setup refusal lets the programming succeed.
struct RefusedCommand {
    const char* name;
    Command command;
    bool programmed;
    std::vector<std::string> users;
    ScriptedUi::Shown told;
};

class HandReaderProgrammingRefused : public HandReaderProgrammingTest,
                                     public ::testing::WithParamInterface<RefusedCommand> {
protected:
    // The parameter picks the refused command before the fixture builds its line.
    HandReaderProgrammingRefused() : HandReaderProgrammingTest(Refusing(GetParam().command)) {}

    static sim::ReaderFaults Refusing(Command command) {
        sim::ReaderFaults faults;
        faults.failing = command;
        return faults;
    }
};

TEST_P(HandReaderProgrammingRefused, IsToldWithTheReasonAndLeavesTheReaderRunning) {
    const RefusedCommand& refused = GetParam();
    GrantHand("1001", "0123456789ABCDEF01", "01000000");
    EnrolAtTheReader("9009");

    EXPECT_EQ(programmer.ProgramReader(door), refused.programmed);

    const auto reader = line.Units().Reader(3);
    EXPECT_EQ(UserIDs(), refused.users);
    // The simulator stays idle only when it refuses to resume.
    EXPECT_EQ(reader->idle, refused.command == Command::Resume);
    EXPECT_EQ(ui.shown(), std::vector<ScriptedUi::Shown>{refused.told});
    EXPECT_EQ(link.OpenChannel(), 0);
}

// Appended to each refusal message so the person sees the reason.
constexpr const char* kRefusedReason = "\nThe reader refused the request.";

// Clock and setup refusals still program 1001. A time zone table or clear refusal keeps 9009, so
// both run before the users change. Idle and bank refusals leave no users, so the clear has
// already run. A resume refusal comes after the bank holding 1001.
INSTANTIATE_TEST_SUITE_P(
    Commands, HandReaderProgrammingRefused,
    ::testing::Values(
        RefusedCommand{"Time",
                       Command::SetTime,
                       true,
                       {"1001"},
                       {"Error Setting Reader Time",
                        std::string("Unable to set reader time") + kRefusedReason}},
        RefusedCommand{
            "GetSetup",
            Command::GetSetup,
            true,
            {"1001"},
            {"Error Setting Reader Setup",
             std::string("Unable to set the reader's daylight-saving dates") + kRefusedReason}},
        RefusedCommand{"TimeZones",
                       Command::SetTimeZoneTable,
                       false,
                       {"9009"},
                       {"Error Updating Reader",
                        std::string("Unable to send the time zone table") + kRefusedReason}},
        RefusedCommand{"Clear",
                       Command::ClearUsers,
                       false,
                       {"9009"},
                       {"Error Updating Reader",
                        std::string("Unable to clear the reader's users") + kRefusedReason}},
        RefusedCommand{"Idle",
                       Command::EnterIdle,
                       false,
                       {},
                       {"Error Sending Bank", std::string("Unable to send bank") + kRefusedReason}},
        RefusedCommand{"SetBank",
                       Command::SetBank,
                       false,
                       {},
                       {"Error Sending Bank", std::string("Unable to send bank") + kRefusedReason}},
        RefusedCommand{
            "Resume",
            Command::Resume,
            false,
            {"1001"},
            {"Error Resuming Reader",
             std::string("Unable to return the reader to normal operation") + kRefusedReason}}),
    [](const auto& info) { return std::string(info.param.name); });

class HandReaderProgrammingWithoutBankCount : public HandReaderProgrammingTest {
protected:
    HandReaderProgrammingWithoutBankCount() : HandReaderProgrammingTest(Faults(false, true)) {}
};

// With no bank count reported, the programmer assumes 2, writes both banks and tells the person.
TEST_F(HandReaderProgrammingWithoutBankCount, TwoBanksAreWritten) {
    GrantHand("1001", "0123456789ABCDEF01", "01000000");

    EXPECT_TRUE(programmer.ProgramReader(door));

    EXPECT_EQ(line.Units().Reader(3)->banks.size(), 2u);
    const std::vector<ScriptedUi::Shown> told{
        {"Bank Number Set to Default (2)", "Can't get number of banks from reader"}};
    EXPECT_EQ(ui.shown(), told);
}

class HandReaderProgrammingOfASilentReader : public HandReaderProgrammingTest {
protected:
    HandReaderProgrammingOfASilentReader() : HandReaderProgrammingTest(Faults(true, false)) {}
};

TEST_F(HandReaderProgrammingOfASilentReader, FailsAndLeavesNoChannelOpen) {
    // A silent reader fails the whole run with one message that has an empty title.
    EXPECT_FALSE(programmer.ProgramReader(door));

    const std::vector<ScriptedUi::Shown> told{
        {"", "No Reader Found - Check Hand Reader Connection Settings"}};
    EXPECT_EQ(ui.shown(), told);
    EXPECT_EQ(link.OpenChannel(), 0);
    // Only the empty status is set; no connected line appears because the reader never answered.
    EXPECT_EQ(ui.statuses(), std::vector<std::string>{""});
}

// The same programming over a serial line: a pseudo-terminal stands in for port 1.
class HandReaderProgrammingOverASerialLine : public test::CredentialFixture {
protected:
    // A pseudo-terminal server for unit 3; the link opens its path with a 3 s answer time.
    sim::ServedLine<sim::HandReaderUnits> line{sim::HandReaderServer::OnPseudoTerminal(),
                                               std::vector<int>{3}, sim::ReaderFaults{}};
    NetworkHandReaderLink link{{line.Where(), Milliseconds(3000)}};
    HandReaderProgrammer programmer{link, connection, ui, clock};
};

TEST_F(HandReaderProgrammingOverASerialLine, ProgramsTheReaderAtPortIndexZero) {
    clsDevice door(connection);
    ASSERT_EQ(door.UpdateFromDB(AddTypedDoor("Lab", kPalmgateII, kCredHand, 400)), kSuccess);
    auto& reader = dynamic_cast<clsDSZEL&>(door.LockSpec());
    // Connection type 1 selects the serial path, using com port 1 and reader address 3.
    reader.SetConnectionType(1);
    reader.SetComPort(1);
    reader.SetreaderAddress(3);

    EXPECT_TRUE(programmer.ProgramReader(door));

    const auto programmed = line.ServedUnits().Reader(3);
    ASSERT_TRUE(programmed);
    EXPECT_EQ(programmed->clock, (ZelTimeRecord{26, 12, 12, 10, 30, 0}));
    EXPECT_EQ(programmed->banks.size(), 2u);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(link.OpenChannel(), 0);
}

}  // namespace
}  // namespace tessera::readers

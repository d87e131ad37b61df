/*
 * Tests NetworkHandReaderLink against a simulated hand reader server on TCP or on a
 * pseudo-terminal, and against hand-written serial answers. SimulatedLine serves units 3 and 9 on
 * a background thread until it is destroyed. ProgramAndReadBack runs a full programming sequence
 * on unit 3 and checks what the simulated reader kept. The other tests cover channel handling: a
 * channel reads 0 when none is open, and opening again closes the previous one. A silent reader
 * times out and closes the channel, and refused or malformed answers fail only the call they
 * answer.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "readers/NetworkHandReaderLink.h"
#include "sim/HandReaderServer.h"

namespace tessera::readers {
namespace {

using sim::HandReaderServer;
using sim::HandReaderUnits;

// The simulated line answers on its own thread for as long as the test runs.
class SimulatedLine {
public:
    // units_ and server_ are declared before thread_, so both are built before the thread starts
    // serving them; the stop predicate reads the atomic flag.
    SimulatedLine(HandReaderServer server, sim::ReaderFaults faults = {})
        : units_({3, 9}, faults),
          server_(std::move(server)),
          thread_([this] { server_.Serve(units_, [this] { return stop_.load(); }); }) {}
    // Sets the flag before joining, so Serve can see it and return; without it the join would wait
    // forever.
    ~SimulatedLine() {
        stop_ = true;
        thread_.join();
    }
    HandReaderUnits& Units() { return units_; }
    const HandReaderServer& Server() const { return server_; }

private:
    HandReaderUnits units_;
    HandReaderServer server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Every template byte is the same value, so read-back comparisons show at once which user came
// back.
ZelUserRecord User(const std::string& id, std::uint8_t templateByte) {
    ZelUserRecord user;
    EXPECT_EQ(zelTextToID(id, user.id), 0);
    user.handTemplate.fill(templateByte);
    user.authorityLevel = 4;
    user.threshold = 120;
    return user;
}

// Programs unit 3 as an on-line programming run would and checks what the reader kept.
void ProgramAndReadBack(HandReaderLink& link, ZelHandle channel, HandReaderUnits& units) {
    // After the run reader 9 still holds one user while reader 3 holds only the two users from the
    // bank, so programming unit 3 leaves unit 9 as it was.
    units.Enrol(User("5", 0x55));
    ZelReaderInfo info;
    ASSERT_EQ(link.zelSetHandReader(channel, 3, info), kZelOk);
    const ZelTimeRecord time{26, 12, 13, 8, 30, 5};
    EXPECT_EQ(link.zelHereIsTime(channel, time), kZelOk);
    ZelSetupRecord setup{};
    ASSERT_EQ(link.zelGetSetupData(channel, setup), kZelOk);
    // One byte of the setup read back is changed before sending it, so the later check shows the
    // reader stored what was sent.
    setup[17] = 0x3C;
    EXPECT_EQ(link.zelHereIsSetupData(channel, setup), kZelOk);
    ZelTimeZoneTable table;
    table.zones[0][0] = {80, 170, 0x3E};
    table.holidays[0][0] = 1;
    EXPECT_EQ(link.zelSetTimeZoneTable(channel, table), kZelOk);
    // The clear comes before the bank is written, so the reader ends with only the bank's users.
    EXPECT_EQ(link.zelClearUserDataBase(channel), kZelOk);
    ASSERT_EQ(link.zelGetReaderInfo(channel, info), kZelOk);
    EXPECT_EQ(info.bankCount, 2);
    const std::vector<ZelUserRecord> users{User("1001", 0x11), User("2002", 0x22)};
    ZelBank bank;
    ASSERT_EQ(zelUserRecordToData(users, bank), 0);
    // The bank is written between idle and resume; the reader must not be idle at the end.
    EXPECT_EQ(link.zelEnterIdleMode(channel), kZelOk);
    EXPECT_EQ(link.zelSetDataBank(channel, 1, bank), kZelOk);
    EXPECT_EQ(link.zelResume(channel), kZelOk);

    ZelBank readBack;
    ASSERT_EQ(link.zelGetDataBank(channel, 1, readBack), kZelOk);
    EXPECT_EQ(readBack, bank);
    ZelUserRecord user;
    EXPECT_EQ(link.zelGetUserRecord(channel, users[1].id, user), kZelOk);
    EXPECT_EQ(user, users[1]);
    // An ID that is not in the bank is refused.
    EXPECT_EQ(link.zelGetUserRecord(channel, User("3003", 0).id, user), kZelRefused);

    const auto reader = units.Reader(3);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->clock, time);
    EXPECT_EQ(reader->setup, setup);
    EXPECT_EQ(reader->table, table);
    EXPECT_FALSE(reader->idle);
    EXPECT_EQ(reader->users.size(), 2u);
    EXPECT_EQ(units.Reader(9)->users.size(), 1u);
}

TEST(ReadersLink, ProgramsAReaderOverTcp) {
    // Port 0 lets the server pick a free port, which Port() reports.
    SimulatedLine line(HandReaderServer::OnTcp("127.0.0.1", 0));
    NetworkHandReaderLink link;
    EXPECT_EQ(link.zelStartupWsock(), kZelOk);
    const auto channel = link.zelInitWsock("127.0.0.1", line.Server().Port());
    ASSERT_NE(channel, 0);
    ProgramAndReadBack(link, channel, line.Units());
    EXPECT_EQ(link.zelCloseWsock(channel), kZelOk);
    EXPECT_EQ(link.zelCleanupWsock(), kZelOk);
    EXPECT_EQ(link.OpenChannel(), 0);
}

TEST(ReadersLink, ProgramsAReaderOverASerialLine) {
    SimulatedLine line(HandReaderServer::OnPseudoTerminal());
    // The serial link opens the server's pseudo-terminal path with a 3 s answer time; the channel
    // is then opened at 9600.
    NetworkHandReaderLink link({line.Server().Where(), Milliseconds(3000)});
    const auto channel = link.zelInstallChannel(0);
    ASSERT_NE(channel, 0);
    EXPECT_EQ(link.zelOpenDirectChannel(channel, 9600), kZelOk);
    ProgramAndReadBack(link, channel, line.Units());
    EXPECT_EQ(link.zelCloseChannel(channel), kZelOk);
    EXPECT_EQ(link.OpenChannel(), 0);
}

TEST(ReadersLink, MissingSerialPortGivesNoChannel) {
    // The path pattern names no existing device, so installing index 4 gives no channel and leaves
    // none open.
    NetworkHandReaderLink link({"/nonexistent/tty{index}", Milliseconds(200)});
    EXPECT_EQ(link.zelInstallChannel(4), 0);
    EXPECT_EQ(link.OpenChannel(), 0);
}

TEST(ReadersLink, SilentReaderFailsWithinTheTimeOutAndLeavesNoChannelOpen) {
    sim::ReaderFaults faults;
    faults.silent = true;
    SimulatedLine line(HandReaderServer::OnTcp("127.0.0.1", 0), faults);
    // The 300 ms answer time bounds the wait; after no answer the channel is closed, so the next
    // call on it gets kZelNoChannel.
    NetworkHandReaderLink link({"", Milliseconds(300)});
    const auto channel = link.zelInitWsock("127.0.0.1", line.Server().Port());
    ASSERT_NE(channel, 0);
    ZelReaderInfo info;
    EXPECT_EQ(link.zelSetHandReader(channel, 3, info), kZelNoAnswer);
    EXPECT_EQ(link.OpenChannel(), 0);
    EXPECT_EQ(link.zelHereIsTime(channel, {}), kZelNoChannel);
}

TEST(ReadersLink, UnknownUnitAddressGetsNoAnswer) {
    SimulatedLine line(HandReaderServer::OnTcp("127.0.0.1", 0));
    NetworkHandReaderLink link({"", Milliseconds(300)});
    ZelReaderInfo info;
    // Only units 3 and 9 are served, so unit 200 never answers.
    EXPECT_EQ(
        link.zelSetHandReader(link.zelInitWsock("127.0.0.1", line.Server().Port()), 200, info),
        kZelNoAnswer);
}

TEST(ReadersLink, OpeningWhileAChannelIsOpenClosesItFirst) {
    SimulatedLine line(HandReaderServer::OnTcp("127.0.0.1", 0));
    NetworkHandReaderLink link;
    // The second open closes the first, so the first handle is unknown afterwards and only the
    // second works.
    const auto first = link.zelInitWsock("127.0.0.1", line.Server().Port());
    const auto second = link.zelInitWsock("127.0.0.1", line.Server().Port());
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(link.OpenChannel(), second);
    EXPECT_EQ(link.zelCloseWsock(first), kZelNoChannel);
    ZelReaderInfo info;
    EXPECT_EQ(link.zelSetHandReader(first, 3, info), kZelNoChannel);
    EXPECT_EQ(link.zelSetHandReader(second, 3, info), kZelOk);
}

// A refused clock command and an information record without a bank count each fail alone; the
// channel stays open and clearing still works.
TEST(ReadersLink, RefusedOperationAndMissingBankCountFailOnlyThemselves) {
    sim::ReaderFaults faults;
    faults.failing = Command::SetTime;
    faults.noBankCount = true;
    SimulatedLine line(HandReaderServer::OnTcp("127.0.0.1", 0), faults);
    NetworkHandReaderLink link;
    const auto channel = link.zelInitWsock("127.0.0.1", line.Server().Port());
    ZelReaderInfo info;
    ASSERT_EQ(link.zelSetHandReader(channel, 9, info), kZelOk);
    EXPECT_EQ(link.zelHereIsTime(channel, {}), kZelRefused);
    EXPECT_NE(link.zelGetReaderInfo(channel, info), kZelOk);
    EXPECT_EQ(link.zelClearUserDataBase(channel), kZelOk);
    EXPECT_EQ(link.OpenChannel(), channel);
}

TEST(ReadersLink, MonitorPollGetsQueuedEventsThenNone) {
    SimulatedLine line(HandReaderServer::OnTcp("127.0.0.1", 0));
    // The event is queued before connecting; the first poll returns it, and the second still
    // returns kZelOk with hasEvent false.
    ZelEvent queued{{26, 12, 13, 9, 0, 0}, 7, {}};
    ASSERT_EQ(zelTextToID("77", queued.id), 0);
    line.Units().QueueEvent(queued);
    NetworkHandReaderLink link;
    const auto channel = link.zelInitWsock("127.0.0.1", line.Server().Port());
    ZelReaderInfo info;
    ASSERT_EQ(link.zelSetHandReader(channel, 3, info), kZelOk);
    ZelEvent event;
    bool hasEvent = false;
    EXPECT_EQ(link.GetEvent(channel, event, hasEvent), kZelOk);
    EXPECT_TRUE(hasEvent);
    EXPECT_EQ(event, queued);
    EXPECT_EQ(link.GetEvent(channel, event, hasEvent), kZelOk);
    EXPECT_FALSE(hasEvent);
}

// A serial reader that answers the first request with the bytes given.
int CallAnsweredWith(const Bytes& answer) {
    // Opens a pseudo-terminal master, and the link opens its slave through ptsname.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    NetworkHandReaderLink link({ptsname(master), Milliseconds(300)});
    const auto channel = link.zelInstallChannel(0);
    EXPECT_EQ(link.zelOpenDirectChannel(channel, 9600), kZelOk);
    // Waits up to 2 s for the request, reads it, then writes the whole answer; if nothing arrives,
    // nothing is written and the call times out.
    std::thread reader([&] {
        pollfd request{master, POLLIN, 0};
        std::uint8_t buffer[64];
        if (poll(&request, 1, 2000) == 1 && read(master, buffer, sizeof buffer) > 0) {
            EXPECT_EQ(write(master, answer.data(), answer.size()),
                      static_cast<ssize_t>(answer.size()));
        }
    });
    ZelReaderInfo info;
    const int result = link.zelSetHandReader(channel, 3, info);
    // Joined before the master is closed, so the thread never writes to a closed descriptor.
    reader.join();
    close(master);
    return result;
}

TEST(ReadersLink, MalformedOrForeignAnswersFailTheCall) {
    // A good answer payload is a 0 byte followed by the wire form of an information record, framed
    // from unit 3 with command 0x81.
    const Bytes info = ToWire(ZelReaderInfo{});
    Bytes payload{0};
    payload.insert(payload.end(), info.begin(), info.end());
    auto wrongChecksum = EncodeFrame({3, 0x81, payload});
    wrongChecksum.back() ^= 0xFF;
    const Bytes oversized{kFrameStart, 3, 0x81, 0xFF, 0xFF};
    const auto truncated = Bytes(wrongChecksum.begin(), wrongChecksum.end() - 2);
    // A bad checksum, an oversized length or a cut frame is read as no answer. A well-formed frame
    // from unit 4, or one too short for the record, is a bad answer. Only the matching full frame
    // succeeds.
    EXPECT_EQ(CallAnsweredWith(wrongChecksum), kZelNoAnswer);
    EXPECT_EQ(CallAnsweredWith(oversized), kZelNoAnswer);
    EXPECT_EQ(CallAnsweredWith(truncated), kZelNoAnswer);
    EXPECT_EQ(CallAnsweredWith(EncodeFrame({4, 0x81, payload})), kZelBadAnswer);
    EXPECT_EQ(CallAnsweredWith(EncodeFrame({3, 0x81, {0}})), kZelBadAnswer);
    EXPECT_EQ(CallAnsweredWith(EncodeFrame({3, 0x81, payload})), kZelOk);
}

}  // namespace
}  // namespace tessera::readers

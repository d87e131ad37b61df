// The monitor's polling round: events kept in the reader while the events file cannot be
// written, and a reader that stops answering reported once.

#include "audit/AuditMask.h"
#include "monitor/MonitorFixture.h"
#include "monitor/MonitorOptions.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

class ReaderPollerTest : public test::MonitorFixture {};

TEST_F(ReaderPollerTest, WhileTheFileCannotBeWrittenTheReaderKeepsItsEvents) {
    test::SimulatedReaderLine line({1});
    for (std::uint8_t second = 1; second <= 3; ++second)
        line.Units().QueueEvent(1, Event(1, std::to_string(second), second));
    const auto folder = root.path() / "later";
    const MonitorDoorLine door{0, 0, "127.0.0.1", line.Port(), 1};
    auto poller = Poller({door}, folder / "events");

    EXPECT_TRUE(poller.PollRound().paused);
    EXPECT_TRUE(poller.PollRound().paused);
    EXPECT_EQ(reports, std::vector<std::string>{"pause"});
    // The one event taken is held by the monitor, the others stay in the reader.
    EXPECT_EQ(line.Units().Reader(1)->events.size(), 2u);

    std::filesystem::create_directory(folder);
    PollUntilEmpty(poller);
    EXPECT_EQ(reports.back(), "message Monitor events are written again");
    EXPECT_TRUE(line.Units().Reader(1)->events.empty());
    const auto lines = Split(ReadWholeFile(folder / "events"), '\n');
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[i].ends_with("\t1\t" + std::to_string(i + 1) + "\r")) << lines[i];
}

TEST_F(ReaderPollerTest, AChangeInAnsweringIsReportedOnce) {
    int port = 0;
    {
        const test::SimulatedReaderLine gone({1});
        port = gone.Port();  // nothing listens there once it has gone
    }
    const std::string place = "127.0.0.1:" + std::to_string(port) + " unit ";
    const MonitorDoorLine reader{0, 0, "127.0.0.1", port, 1};
    const MonitorDoorLine unknownUnit{0, 0, "127.0.0.1", port, 9};
    auto poller = Poller({reader, unknownUnit}, files.events);
    poller.PollRound();
    poller.PollRound();
    EXPECT_EQ(reports, (std::vector<std::string>{"message Reader not answering: " + place + "1",
                                                 "message Reader not answering: " + place + "9"}));
    reports.clear();
    const test::SimulatedReaderLine back({1}, {}, {"127.0.0.1", port});
    poller.PollRound();
    poller.PollRound();
    EXPECT_EQ(reports, std::vector<std::string>{"message Reader answers again: " + place + "1"});
}

// Unit 1 always has an event; unit 2, after it in the door list, has three.
class FloodingReaderTest : public test::MonitorFixture {
protected:
    FloodingReaderTest() {
        for (std::uint8_t second = 1; second <= 3; ++second)
            line.Units().QueueEvent(2, Event(1, std::to_string(second), second));
    }
    monitor::ReaderPoller Poller(monitor::PollLimits limits) {
        const MonitorDoorLine flooding{0, 0, "127.0.0.1", line.Port(), 1};
        const MonitorDoorLine next{0, 0, "127.0.0.1", line.Port(), 2};
        return monitor::ReaderPoller(
            {link, terminalLink}, {flooding, next}, files.events, AuditMaskOfCodes({1, 3}),
            [this](const std::string& report) { reports.push_back(report); },
            [this] { return ++asked > 1000; }, limits);
    }
    std::size_t EventLines() { return Split(ReadWholeFile(files.events), '\n').size() - 1; }

    test::SimulatedReaderLine line{{1, 2}, {.flooding = {1}}};
    int asked = 0;  // ends a round that would never end
};

TEST_F(FloodingReaderTest, EachReaderGetsItsShareOfARound) {
    auto poller = Poller({.share = 5, .floodRounds = 3});
    const auto round = poller.PollRound();
    EXPECT_EQ(round.taken, 5u + 3u);
    EXPECT_TRUE(line.Units().Reader(2)->events.empty());
    EXPECT_EQ(EventLines(), 8u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(FloodingReaderTest, AReaderThatFillsItsShareRoundAfterRoundIsDropped) {
    auto poller = Poller({.share = 2, .floodRounds = 3});
    // Unit 2's three events come two, then one.
    for (const std::size_t taken : {2u + 2u, 2u + 1u, 2u})
        EXPECT_EQ(poller.PollRound().taken, taken);
    EXPECT_EQ(reports, std::vector<std::string>{"message Reader dropped, it always has an "
                                                "event: 127.0.0.1:" +
                                                std::to_string(line.Port()) + " unit 1"});
    EXPECT_EQ(poller.PollRound().taken, 0u);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(EventLines(), 6u + 3u);
}

// A backlog is taken a share at a time and does not count as a flood once it runs dry.
TEST_F(ReaderPollerTest, ABacklogLargerThanAShareIsNoFlood) {
    test::SimulatedReaderLine line({1});
    for (std::uint8_t second = 1; second <= 7; ++second)
        line.Units().QueueEvent(1, Event(1, std::to_string(second), second));
    const MonitorDoorLine door{0, 0, "127.0.0.1", line.Port(), 1};
    monitor::ReaderPoller poller(
        {link, terminalLink}, {door}, files.events, facility.AuditsToSave,
        [this](const std::string& report) { reports.push_back(report); }, [] { return false; },
        {.share = 3, .floodRounds = 3});
    std::vector<std::size_t> taken;
    for (int round = 0; round < 5; ++round) taken.push_back(poller.PollRound().taken);
    EXPECT_EQ(taken, (std::vector<std::size_t>{3, 3, 1, 0, 0}));
    EXPECT_TRUE(reports.empty());
}

TEST(MonitorOptionsTest, RequiredOptionsAndTheDoorListsUsableLines) {
    using monitor::ParseMonitorOptions;
    const std::vector<std::string> required = {"--doors", "d", "--events", "e", "--mask", "01"};
    const auto options = ParseMonitorOptions(required);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->interval, std::chrono::milliseconds(1000));
    EXPECT_FALSE(options->once);
    EXPECT_EQ(options->serialDevice, "/dev/ttyS{index}");
    auto serial = required;
    serial.insert(serial.end(), {"--serial-device", "/dev/ttyUSB{index}"});
    EXPECT_EQ(ParseMonitorOptions(serial)->serialDevice, "/dev/ttyUSB{index}");
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--doors", "d", "--events", "e"},
             {"--doors", "d", "--mask", "1"},
             {"--doors", "d", "--events", "e", "--mask", "1", "--interval-ms", "0"},
             {"--doors", "d", "--events", "e", "--mask", "1", "--bogus", "1"},
             {"--doors", "d", "--events", "e", "--mask"}})
        EXPECT_FALSE(ParseMonitorOptions(arguments)) << arguments.size();

    test::TestRoot files;
    const auto list =
        files.Write("doors", "0\t10.0.0.7\t3001\t1\r\n1\t2\t1\r\nbad\r\n0\t10.0.0.8\t\t1\r\n");
    const auto doors = monitor::ReadDoorList(list);
    ASSERT_TRUE(doors);
    ASSERT_EQ(doors->size(), 2u);
    EXPECT_EQ(DoorListLine((*doors)[0]), "0\t10.0.0.7\t3001\t1");
    EXPECT_EQ(DoorListLine((*doors)[1]), "1\t2\t1");
    EXPECT_FALSE(monitor::ReadDoorList(files.path() / "missing"));
}

}  // namespace
}  // namespace tessera

// The monitor's events from reader to Audits table: kept once, masked ones dropped, nothing
// lost when a run is interrupted, malformed lines skipped.

#include "audit/AuditMask.h"
#include "audit/CollectedAudits.h"
#include "audit/MonitorEventLine.h"
#include "audit/MonitorEvents.h"
#include "audit/TerminalEvents.h"
#include "base/HandEventTexts.h"
#include "catalog/TerminalSpec.h"
#include "monitor/MonitorFixture.h"
#include "platform/Files.h"
#include "sim/ServedReaderLine.h"
#include "store/CredentialStore.h"
#include "store/PeopleStore.h"

namespace tessera {
namespace {

// Hand-reader events run through a simulated reader, the poller and StoreMonitorEvents, with
// results checked in the Audits table and in the events, taken, kept and collected files the
// fixture names.
class MonitorEventsTest : public test::MonitorFixture {
protected:
    // Each Audits row reads as door, function and name joined by '|', in event time order with
    // insertion order breaking ties.
    std::vector<std::string> Rows() {
        SQLite::Statement query(db(),
                                "SELECT AuDoorNumber || '|' || AuFunction || '|' || AuName FROM "
                                "Audits ORDER BY AuDate, rowid");
        std::vector<std::string> rows;
        while (query.executeStep()) rows.push_back(query.getColumn(0).getString());
        return rows;
    }
    std::string Row(std::int32_t door, int code) {
        // The expected row for a hand-reader event: a blank function and the event's text looked
        // up by code.
        return std::to_string(door) + "| |" + ProcessHandEventTexts().Get(code);
    }
    // A line of the hand reader at 127.0.0.1:port, unit 1.
    static std::string Line(int port, const std::string& time, int code, const std::string& id) {
        // Seven tab-separated fields, TCP kind 0, address, port, unit, date and time, code and ID,
        // ending in CRLF.
        return "0\t127.0.0.1\t" + std::to_string(port) + "\t1\t2026-12-12 " + time + "\t" +
               std::to_string(code) + "\t" + id + "\r\n";
    }
    void ExpectCounts(const std::optional<AuditFileResult>& result, std::int64_t stored,
                      std::int64_t duplicates, std::int64_t skipped, std::int64_t kept = 0) {
        ASSERT_TRUE(result);
        // Every result is for the same monitor events file, Monitor-003.evt.
        EXPECT_EQ(result->file, "Monitor-003.evt");
        EXPECT_EQ(result->stored, stored);
        EXPECT_EQ(result->duplicates, duplicates);
        EXPECT_EQ(result->skipped, skipped);
        EXPECT_EQ(result->kept, kept);
        // keptIn names the kept file only when lines were kept; otherwise it is empty.
        EXPECT_EQ(result->keptIn, kept > 0 ? files.kept.string() : "");
    }
    ScriptedUi::Shown KeptMessage(const std::string& text) { return {"Monitor Events Kept", text}; }
    std::string AwaitingText(int count) {
        return std::to_string(count) +
               " monitor events name a reader that no door has. They are kept in " +
               files.kept.string() + " and stored once a door has their reader again.";
    }
};

TEST_F(MonitorEventsTest, KeptEventsAreStoredOnceAndMaskedOnesDropped) {
    test::SimulatedReaderLine line({1});
    const std::int32_t door = AddHandReader(line.Port());
    // The mask lets through codes 1, 7 and 52, so code 3 is dropped while polling and never
    // reaches the events file.
    facility.AuditsToSave = AuditMaskOfCodes({1, 7, 52});
    for (const auto& event :
         {Event(1, "0", 1), Event(3, "0", 2), Event(52, "0", 3), Event(7, "1234567890", 4)})
        line.Units().QueueEvent(1, event);
    bool onLine = false;
    auto poller = Poller(OnLineDoorLines(connection, onLine), files.events);
    PollUntilEmpty(poller);
    EXPECT_TRUE(line.Units().Reader(1)->events.empty());
    EXPECT_TRUE(reports.empty());
    const std::string taken = ReadWholeFile(files.events);
    EXPECT_EQ(taken, Line(line.Port(), "10:15:01", 1, "0") +
                         Line(line.Port(), "10:15:03", 52, "0") +
                         Line(line.Port(), "10:15:04", 7, "1234567890"));

    // Three stored, no duplicates, nothing skipped; code 7 names its ID's owner, and an ID without
    // one is stored as the ID itself.
    ExpectCounts(StoreMonitorEvents(connection, ui), 3, 0, 0);
    // Identity Verified names the ID's owner; this ID has none.
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row(door, 1), Row(door, 52),
                                                std::to_string(door) + "| |1234567890"}));
    EXPECT_FALSE(std::filesystem::exists(files.events));
    EXPECT_FALSE(std::filesystem::exists(files.taken));
    // With no events or taken file left, there is nothing to store, and the result is nullopt.
    EXPECT_EQ(StoreMonitorEvents(connection, ui), std::nullopt);

    // The same events handed over again are counted, not stored twice.
    WriteNewFile(files.events, taken);
    // The same three lines given again are recognised and counted as duplicates, so Audits still
    // holds three rows.
    ExpectCounts(StoreMonitorEvents(connection, ui), 0, 3, 0);
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(MonitorEventsTest, ATerminalsEventsNameTheCardsHolderAndReachTheAudits) {
    // At an address of its own: two on-line doors may not share address and unit.
    sim::ServedTerminalLine line({1}, {}, {"127.0.0.2", 0});
    const std::int32_t reader = AddHandReader(4001);
    DoorEdit edit = NewDoorEdit(connection, kVantor);
    edit.door.Name = "Turnstile";
    auto& terminal = dynamic_cast<clsDSVTR&>(edit.door.LockSpec());
    terminal.SetConnectionType(0);
    terminal.SetTCPIPAddress("127.0.0.2");
    terminal.SetPortNumber(line.Port());
    terminal.SetreaderAddress(1);
    edit.vantorSetupRead = true;
    ASSERT_EQ(SaveDoorWithRules(edit, connection, facility, ui), kSuccess);
    PersonRecord ada;
    ada.LastName = "Lovelace";
    ada.FirstName = "Ada";
    ASSERT_EQ(PeopleStore(connection).SavePerson(ada), kSuccess);
    CredentialRecord card;
    card.OwnerId = ada.ID;
    card.cType = 8;
    card.Value = "12345";
    ASSERT_EQ(CredentialStore(connection).SaveCredential(card), kSuccess);
    const auto at = [](std::uint8_t second) {
        return readers::ZelTimeRecord{26, 12, 12, 9, 0, second};
    };
    // The access event carries the card's ID, which is turned into its holder's name as "Last,
    // First".
    line.Units().QueueEvent(1,
                            {at(1), kTerminalAccessGranted, static_cast<std::uint32_t>(card.ID)});
    line.Units().QueueEvent(1, {at(2), kTerminalDoorForced, 0});
    bool onLine = false;
    auto poller = Poller(OnLineDoorLines(connection, onLine), files.events);

    PollUntilEmpty(poller);
    ExpectCounts(StoreMonitorEvents(connection, ui), 2, 0, 0);

    const std::string turnstile = std::to_string(edit.door.ID);
    EXPECT_EQ(Rows(), (std::vector<std::string>{turnstile + "| |Lovelace, Ada",
                                                turnstile + "| |Door Forced Open"}));
    // The hand reader at 4001 never answered: it alone is reported.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("127.0.0.1:4001"), std::string::npos) << reader;
}

TEST_F(MonitorEventsTest, ATakenFileLeftByAnInterruptedRunIsStoredFirst) {
    const std::int32_t door = AddHandReader(4001);
    facility.AuditsToSave = AuditMaskOfCodes({1, 52});
    // A taken file left by an earlier run is stored before the new events file, so its 10:00:00
    // event comes first.
    WriteNewFile(files.taken, Line(4001, "10:00:00", 1, "0"));
    WriteNewFile(files.events, Line(4001, "10:00:01", 52, "0"));
    ExpectCounts(StoreMonitorEvents(connection, ui), 2, 0, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row(door, 1), Row(door, 52)}));
    EXPECT_FALSE(std::filesystem::exists(files.taken));
    EXPECT_FALSE(std::filesystem::exists(files.events));
}

TEST_F(MonitorEventsTest, TheTakenFileStaysUntilItsEventsAreCommitted) {
    const std::int32_t door = AddHandReader(4001);
    WriteNewFile(files.events, Line(4001, "10:00:00", 1, "0"));
    // A trigger makes each Audits insert fail, so nothing is committed and the taken file must
    // survive for the next run.
    InjectFailure("BEFORE INSERT ON Audits");
    ExpectCounts(StoreMonitorEvents(connection, ui), 0, 0, 0);
    EXPECT_TRUE(std::filesystem::exists(files.taken));
    RemoveFailure();
    ExpectCounts(StoreMonitorEvents(connection, ui), 1, 0, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row(door, 1)}));
    EXPECT_FALSE(std::filesystem::exists(files.taken));
}

TEST_F(MonitorEventsTest, MalformedLinesAreSkippedTheRestStored) {
    const std::int32_t door = AddHandReader(4001);
    const std::vector<std::string> malformed = {
        "",
        "garbage",
        "0\t127.0.0.1\t4001\t1\t2026-12-12 10:00:00\t1",               // six fields
        "0\t127.0.0.1\t\t1\t2026-12-12 10:00:00\t1\t",                 // TCP without a port
        "1\t2\t4001\t1\t2026-12-12 10:00:00\t1\t",                     // serial with a port
        "2\t127.0.0.1\t4001\t1\t2026-12-12 10:00:00\t1\t",             // unknown kind
        "0\t127.0.0.1\t4001\tx\t2026-12-12 10:00:00\t1\t",             // reader address
        "0\t127.0.0.1\t4001\t1\t2026-02-30 10:00:00\t1\t",             // no such day
        "0\t127.0.0.1\t4001\t1\t2026-12-12 24:00:00\t1\t",             // no such hour
        "0\t127.0.0.1\t4001\t1\t12/12/2026 10:00:00\t1\t",             // other date form
        "0\t127.0.0.1\t4001\t1\t2026-12-12 10:00:00\t-1\t",            // code
        "0\t127.0.0.1\t4001\t1\t2026-12-12 10:00:00\t1\t0042",         // leading zeros
        "0\t127.0.0.1\t4001\t1\t2026-12-12 10:00:00\t1\t12345678901",  // eleven digits
        "0\t127.0.0.1\t4001\t1\t2026-12-12 10:00:00\t56\t",            // no such event
        "0\t127.0.0.1\t4001\t1\t2026-12-12 10:00:00\t7\t",             // verified without an ID
    };
    std::string text;
    for (const auto& line : malformed) text += line + "\r\n";
    // Code 3 is masked and dropped silently, so it counts neither as stored nor as skipped.
    text += Line(4001, "10:00:01", 1, "") + Line(4001, "10:00:02", 3, "");      // 3 is masked
    const std::string cut = "0\t127.0.0.1\t4001\t1\t2026-12-12 10:00:03\t1\t";  // no line end
    text += cut;
    facility.AuditsToSave = AuditMaskOfCodes({1, 7});
    WriteNewFile(files.events, text);
    // Every malformed line, the empty one included, and the final line without a CRLF are skipped
    // and kept.
    const auto count = static_cast<std::int64_t>(malformed.size()) + 1;
    ExpectCounts(StoreMonitorEvents(connection, ui), 1, 0, count, count);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row(door, 1)}));
    EXPECT_FALSE(std::filesystem::exists(files.taken));
    // Kept, marked so that they are never read as events, the cut line too.
    std::string kept;
    // Each kept line is prefixed with "unreadable" and a tab, so its first field is never a valid
    // kind and it cannot be parsed as an event again.
    for (const auto& line : malformed) kept += "unreadable\t" + line + "\r\n";
    EXPECT_EQ(ReadWholeFile(files.kept), kept + "unreadable\t" + cut + "\r\n");
    EXPECT_EQ(ui.shown(), std::vector{KeptMessage(std::to_string(count) +
                                                  " unreadable monitor event lines are kept in " +
                                                  files.kept.string() + ".")});
    // Read again, they are neither counted nor shown again.
    WriteNewFile(files.events, Line(4001, "10:00:04", 1, ""));
    // The kept count still reports the lines already in the kept file, but skipped is 0 and no new
    // message is shown.
    ExpectCounts(StoreMonitorEvents(connection, ui), 1, 0, 0, count);
    EXPECT_EQ(ui.shown().size(), 1u);
}

// An event whose reader no door has (the port setting changed, a door's address edited) is
// kept beside the events file and stored once a door has that reader again.
TEST_F(MonitorEventsTest, AnEventOfAReaderNoDoorHasIsKeptUntilADoorHasIt) {
    const std::int32_t door = AddHandReader(4001);
    facility.AuditsToSave = AuditMaskOfCodes({1});
    const std::string elsewhere = Line(4002, "10:00:01", 1, "") + Line(4002, "10:00:02", 1, "");
    const std::string first = Line(4001, "10:00:00", 1, "") + elsewhere;
    WriteNewFile(files.events, first);
    // The 4001 event is stored and the two 4002 lines are kept, with one message telling how many
    // await a door.
    ExpectCounts(StoreMonitorEvents(connection, ui), 1, 0, 0, 2);
    EXPECT_EQ(ReadWholeFile(files.kept), elsewhere);
    EXPECT_FALSE(std::filesystem::exists(files.taken));
    EXPECT_EQ(ui.shown(), std::vector{KeptMessage(AwaitingText(2))});

    // More of the same reader are kept too, without telling again; the kept lines are not
    // taken up again while no door has their reader.
    const std::string more = Line(4002, "10:00:03", 1, "");
    WriteNewFile(files.events, more);
    ExpectCounts(StoreMonitorEvents(connection, ui), 0, 0, 0, 3);
    EXPECT_EQ(ReadWholeFile(files.kept), elsewhere + more);
    EXPECT_EQ(ui.shown().size(), 1u);
    // The collected copy gathers the text of every taken file, so it holds the first and second
    // runs but not the kept lines, which are not taken up again while port 4002 has no door.
    const auto collected = CollectedFolder(facility, 3) / "Monitor-003.taken";
    EXPECT_EQ(ReadWholeFile(collected), first + more);
    ExpectCounts(StoreMonitorEvents(connection, ui), 0, 0, 0, 3);
    EXPECT_EQ(ReadWholeFile(collected), first + more);

    // With the hand reader port now 4002, the door added at 4001 matches the kept lines, so all
    // three are stored and the kept file is removed.
    facility.HandReaderPort = 4002;
    ExpectCounts(StoreMonitorEvents(connection, ui), 3, 0, 0);
    EXPECT_EQ(Rows(), std::vector<std::string>(4, Row(door, 1)));
    EXPECT_FALSE(std::filesystem::exists(files.kept));
    EXPECT_FALSE(std::filesystem::exists(files.taken));
    // Taking up the kept lines adds them once more to the collected copy.
    EXPECT_EQ(ReadWholeFile(collected), first + more + elsewhere + more);
    EXPECT_EQ(StoreMonitorEvents(connection, ui), std::nullopt);
}

// The kept lines are written before the taken file goes: while they cannot be, it stays.
TEST_F(MonitorEventsTest, TheTakenFileStaysUntilTheKeptLinesAreWritten) {
    const std::int32_t door = AddHandReader(4001);
    facility.AuditsToSave = AuditMaskOfCodes({1});
    const std::string events = Line(4001, "10:00:00", 1, "") + Line(4002, "10:00:01", 1, "");
    WriteNewFile(files.events, events);
    // A directory at the kept path stops the kept file from being written, so the whole run stores
    // nothing and the taken file stays as it was.
    std::filesystem::create_directory(files.kept);  // no file can replace it
    ExpectCounts(StoreMonitorEvents(connection, ui), 0, 0, 0);
    EXPECT_EQ(ReadWholeFile(files.taken), events);

    std::filesystem::remove(files.kept);
    ExpectCounts(StoreMonitorEvents(connection, ui), 1, 0, 0, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row(door, 1)}));
    EXPECT_EQ(ReadWholeFile(files.kept), Line(4002, "10:00:01", 1, ""));
    EXPECT_FALSE(std::filesystem::exists(files.taken));
}

// A run interrupted after writing the kept file leaves its taken file: stored again, its lines
// without a door are kept once and not told of again.
TEST_F(MonitorEventsTest, ALineKeptByAnInterruptedRunIsKeptOnce) {
    const std::int32_t door = AddHandReader(4001);
    facility.AuditsToSave = AuditMaskOfCodes({1});
    const std::string elsewhere = Line(4002, "10:00:01", 1, "");
    WriteNewFile(files.kept, elsewhere);
    WriteNewFile(files.taken, Line(4001, "10:00:00", 1, "") + elsewhere);
    // The line is already in the kept file from the interrupted run, so it is kept once, not
    // twice, and no new message is shown.
    ExpectCounts(StoreMonitorEvents(connection, ui), 1, 0, 0, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row(door, 1)}));
    EXPECT_EQ(ReadWholeFile(files.kept), elsewhere);
    EXPECT_TRUE(ui.shown().empty());
}

TEST(MonitorEventLineTest, ReaderFieldsNameTheLineAsTheDoorListDoes) {
    // A TCP reader with an ID and a serial reader without one, whose address is "4" and whose port
    // 0 is written as an empty field.
    const MonitorEvent tcp{{0, 0, "10.0.0.7", 3001, 2}, {2026, 1, 2, 3, 4, 5}, 7, "42"};
    const MonitorEvent serial{{0, 1, "4", 0, 1}, {2026, 12, 31, 23, 59, 59}, 52, std::nullopt};
    EXPECT_EQ(MonitorEventLine(tcp), "0\t10.0.0.7\t3001\t2\t2026-01-02 03:04:05\t7\t42\r\n");
    EXPECT_EQ(MonitorEventLine(serial), "1\t4\t\t1\t2026-12-31 23:59:59\t52\t\r\n");
    for (const auto& event : {tcp, serial}) {
        std::string line = MonitorEventLine(event);
        // Drops the CRLF, since ParseMonitorEventLine takes a line without its line end.
        line.resize(line.size() - 2);
        const auto parsed = ParseMonitorEventLine(line);
        ASSERT_TRUE(parsed) << line;
        EXPECT_TRUE(SameReader(parsed->reader, event.reader));
        EXPECT_EQ(parsed->time, event.time);
        EXPECT_EQ(parsed->code, event.code);
        EXPECT_EQ(parsed->id, event.id);
    }
}

}  // namespace
}  // namespace tessera

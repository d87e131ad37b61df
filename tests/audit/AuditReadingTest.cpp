// The pure pieces of audit reading: dates, user slots, the event mask, file layouts.

#include <gtest/gtest.h>

#include <cstdio>

#include "audit/AuditDate.h"
#include "audit/AuditEventChoices.h"
#include "audit/AuditFileNames.h"
#include "audit/AuditMask.h"
#include "audit/AuditText.h"
#include "audit/MonitorEventLine.h"
#include "audit/PalmgateAudits.h"
#include "audit/QMAuditFiles.h"
#include "audit/TarnexAuditFile.h"
#include "audit/UserSlots.h"
#include "base/Texts.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// A field of neither form keeps the zero date; one of a form that names no real moment is
// refused (nullopt), so that its line is not stored.
TEST(AuditDateTest, TheFormsOfTheDateField) {
    // march4 is the moment each valid form in the first cases should give, and an empty optional
    // marks a refused field.
    const OleDate march4 = ToOleDate({2005, 3, 4, 10, 15, 30});
    const std::optional<OleDate> refused;
    // The cases cover the comma form with a 24-hour clock and the spaced form with AM or PM.
    // Trailing blanks are ignored, PM adds half a day, 12 AM is midnight and the two-digit year 05
    // reads as 2005. In the AM/PM form the hour must be 1 to 12, so 00 AM and 13 PM are refused.
    const struct {
        const char* field;
        std::optional<OleDate> expected;
    } cases[] = {
        {"10:15:30,03/04/2005", march4},
        {"10:15:30,03/04/2005   ", march4},
        {"10:15:30 AM 03/04/2005", march4},
        {"10:15:30 PM 03/04/2005", march4 + 0.5},
        {"12:00:00 AM 03/04/2005", ToOleDate(2005, 3, 4)},
        {"10:15:30 AM 03/04/05", march4},
        {"23:59:59,02/29/2024", ToOleDate({2024, 2, 29, 23, 59, 59})},
        {"10:15:30 03/04/2005", 0},  // two parts
        {"", 0},
        {"10:15:30 AM 02/30/2005", refused},  // no such day
        {"10:15:30,02/31/2026", refused},
        {"10:15:30,02/29/2025", refused},
        {"10:15:30,13/04/2005", refused},  // no such month
        {"10:15:30,00/04/2005", refused},
        {"10:15:30 XM 03/04/2005", refused},
        {"13:99:99 PM 03/04/2005", refused},
        {"13:00:00 PM 03/04/2005", refused},  // 13 o'clock in the afternoon
        {"00:15:30 AM 03/04/2005", refused},
        {"25:15:30,03/04/2005", refused},
        {"10:60:30,03/04/2005", refused},
        {"10:15:60,03/04/2005", refused},
        {"-1:15:30,03/04/2005", refused},
        {"10:-5:30,03/04/2005", refused},
        {"10:15:30,03/04/-1", refused},
        {"garbage,03/04/2005", refused},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseAuditDate(c.field), c.expected) << c.field;
}

// The same moments through every source that reads a date: the QM date field, the monitor's
// event line, the Palmgate record's bytes and the Tarnex seconds.
TEST(AuditDateTest, EverySourceRefusesTheSameImpossibleMoments) {
    // qmField writes a moment in the comma form, so each impossible moment goes through the same
    // parser as the cases above.
    const auto qmField = [](const CivilDateTime& c) {
        char field[40];
        std::snprintf(field, sizeof field, "%02d:%02d:%02d,%02d/%02d/%04d", c.hour, c.minute,
                      c.second, c.month, c.day, c.year);
        return ParseAuditDate(field);
    };
    // The monitor line is tab separated, with the moment as year-month-day in its fifth field. A
    // refused line yields nullopt, the same as a refused moment.
    const auto monitorLine = [](const CivilDateTime& c) -> std::optional<OleDate> {
        char line[80];
        std::snprintf(line, sizeof line,
                      "0\t127.0.0.1\t4001\t1\t%04d-%02d-%02d %02d:%02d:%02d\t1\t", c.year, c.month,
                      c.day, c.hour, c.minute, c.second);
        const auto event = ParseMonitorEventLine(line);
        return event ? std::optional<OleDate>(ToOleDate(event->time)) : std::nullopt;
    };
    // After 102 zero bytes the record holds a zero byte, then seconds, minute, hour, day, month,
    // the year modulo 100 and the byte 13. Padding to 138 bytes makes exactly one record, as
    // PalmgateRecordCount(138) is 1 below.
    const auto palmgateRecord = [](const CivilDateTime& c) {
        std::string bytes(102, '\0');
        bytes += std::string{'\0',        char(c.second), char(c.minute),     char(c.hour),
                             char(c.day), char(c.month),  char(c.year % 100), 13};
        bytes.resize(102 + 18 + 18, '\0');
        return ReadPalmgateRecords(bytes).at(0).date;
    };
    const struct {
        CivilDateTime moment;
        bool real;
    } cases[] = {
        {{2024, 2, 29, 23, 59, 59}, true}, {{2026, 2, 29, 10, 0, 0}, false},
        {{2026, 2, 31, 10, 0, 0}, false},  {{2026, 4, 31, 10, 0, 0}, false},
        {{2026, 13, 1, 10, 0, 0}, false},  {{2026, 0, 1, 10, 0, 0}, false},
        {{2026, 1, 0, 10, 0, 0}, false},   {{2026, 1, 1, 24, 0, 0}, false},
        {{2026, 1, 1, 10, 60, 0}, false},  {{2026, 1, 1, 10, 0, 60}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.moment.year << "-" << c.moment.month << "-" << c.moment.day << " "
                     << c.moment.hour << ":" << c.moment.minute << ":" << c.moment.second);
        const std::optional<OleDate> expected =
            c.real ? std::optional<OleDate>(ToOleDate(c.moment)) : std::nullopt;
        // AuditMoment must agree with every reader. 29 February is real in 2024 but not in 2026,
        // and hour 24, minute 60 and second 60 are refused.
        EXPECT_EQ(AuditMoment(c.moment), expected);
        EXPECT_EQ(qmField(c.moment), expected);
        EXPECT_EQ(monitorLine(c.moment), expected);
        EXPECT_EQ(palmgateRecord(c.moment), expected);
    }
    // Tarnex counts seconds, so only a moment beyond the calendar is refused.
    EXPECT_EQ(AuditMomentOfUnixSeconds(86401), ToOleDate({1970, 1, 2, 0, 0, 1}));
    EXPECT_EQ(AuditMomentOfUnixSeconds(-1), ToOleDate({1969, 12, 31, 23, 59, 59}));
    // 253402300799 is the last second of 9999, and one second more is refused.
    EXPECT_EQ(AuditMomentOfUnixSeconds(253402300799), ToOleDate({9999, 12, 31, 23, 59, 59}));
    EXPECT_EQ(AuditMomentOfUnixSeconds(253402300800), std::nullopt);
    EXPECT_EQ(AuditMomentOfUnixSeconds(-62135596800), std::nullopt);  // the year 1
}

// Control characters would reach reports and break the audit array file's lines.
TEST(AuditTextTest, ControlCharactersAndBytesThatAreNotUtf8BecomeQuestionMarks) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Door Forced Open", "Door Forced Open"},
        {"Zo\xC3\xAB \xE2\x80\x93 \xF0\x9F\x94\x91", "Zo\xC3\xAB \xE2\x80\x93 \xF0\x9F\x94\x91"},
        {"Kim\tLee\r\n", "Kim?Lee??"},
        {"\x1B[2J\x7F", "?[2J?"},
        {"a\xC2\x85"
         "b",
         "a?b"},  // C1 control
        {"a\xFF"
         "b",
         "a?b"},                            // not UTF-8
        {"a\xE2\x80", "a??"},               // cut short
        {"\xC0\xAF\xED\xA0\x80", "?????"},  // overlong, surrogate
    };
    // Each control byte, including tab, CR, LF, ESC and DEL, becomes one question mark. Each byte
    // of a broken sequence becomes its own mark: the cut-short tail of two bytes gives two, and
    // the five overlong and surrogate bytes give five. Valid multi-byte text passes unchanged.
    for (const auto& c : cases) EXPECT_EQ(AuditText(c.text), c.expected) << c.text;
}
// The stamp is the date followed by the time, and text that does not parse gives the zero date.
TEST(AuditDateTest, HeaderStampTakesTheDateBeforeTheTime) {
    EXPECT_EQ(ParseHeaderStamp("03/04/2005 10:15:00"), ToOleDate({2005, 3, 4, 10, 15, 0}));
    EXPECT_EQ(ParseHeaderStamp("garbage"), 0);
}

TEST(UserSlotsTest, HashWalksBackAndOutOfRangeSlotsAreUnresolved) {
    // Split gives a function field and a name field for each slot in turn, so slot 1 is fields 0
    // and 1 and slot 2 is fields 2 and 3. A '#' in a name field takes the whole owner of the slot
    // before.
    const auto twoSlots = Split("T;Smith, Ann;;#;", ';');  // slot 2 is slot 1 again
    // Here the '#' is in slot 1, with no slot before it to take.
    const auto hashFirst = Split(" ;#;", ';');
    // Slot 0 and slots past the end of the list resolve to a blank function and the text Could not
    // resolve user.
    const struct {
        const std::vector<std::string>* list;
        long long slot;
        SlotOwner expected;
    } cases[] = {
        {&twoSlots, 1, {"T", "Smith, Ann"}},
        {&twoSlots, 2, {"T", "Smith, Ann"}},
        {&twoSlots, 3, {" ", "Could not resolve user"}},
        {&twoSlots, 0, {" ", "Could not resolve user"}},
        {&hashFirst, 1, {" ", "Could not resolve user"}},
    };
    for (const auto& c : cases) {
        const SlotOwner owner = ResolveUserSlot(*c.list, c.slot);
        EXPECT_EQ(owner.Function, c.expected.Function) << c.slot;
        EXPECT_EQ(owner.Name, c.expected.Name) << c.slot;
    }
}

TEST(AuditFileNamesTest, DoorNumberAndDoorFile) {
    // The cases fit the last two digits of the name giving the hundreds and the extension's two
    // digits the rest: 12 and 34 make 1234, and 00 and 07 make 7.
    EXPECT_EQ(AuditDoorNumber("00100112.A34"), 1234);
    EXPECT_EQ(AuditDoorNumber("00100100.A07"), 7);
    // The door file has the same name with D in place of A.
    EXPECT_EQ(DoorFileForAudit("00100100.A07"), "00100100.D07");
    EXPECT_EQ(FacilityPrefix(3), "003");
    // The prefix is three digits, zero padded, and a longer number keeps only its last three.
    EXPECT_EQ(FacilityPrefix(1234), "234");
}

// Columns 1-4, the 36-column text, the date field.
std::string EventLine(const std::string& first4, std::string text, const std::string& date) {
    // Shorter text is padded with blanks to 36 columns so the date field starts at the same column
    // on every line; resize would also cut longer text.
    text.resize(36, ' ');
    return first4 + text + date + "\r\n";
}

TEST(QMAuditFilesTest, UnresolvedHeaderEventsAndUnreadableLines) {
    const std::string file =
        "Audit Trail 00100100.D07   03/04/2005 10:15:00\r\nDoor\r\nLock\r\n4\r\n5\r\n6\r\n7\r\n"
        "8\r\n" +
        EventLine("0001", "User# 12", "10:15:30 AM 03/04/2005") +
        EventLine("0002", "Door Forced Open", "10:15:31,03/04/2005") + "bad\r\n" +
        EventLine("0003", "User# 12", "10:15:30 AM 02/31/2026") +
        EventLine("0004",
                  "Caf\xE9\x01\x7F"
                  "door",
                  "10:15:32,03/04/2005") +
        EventLine("0005", "Low Battery", "13:99:99 PM 03/04/2005");
    const UnresolvedAuditFile read = ReadUnresolvedAuditFile(file);
    EXPECT_EQ(read.stamp, "03/04/2005 10:15:00");
    ASSERT_EQ(read.events.size(), 3u);
    EXPECT_EQ(read.events[0].slot, 12);
    EXPECT_EQ(read.events[0].date, ToOleDate({2005, 3, 4, 10, 15, 30}));
    EXPECT_FALSE(read.events[1].slot);
    EXPECT_EQ(read.events[1].text, "Door Forced Open");
    // The control bytes 0x01 and 0x7F become question marks, while the lone byte 0xE9 comes out as
    // the pair 0xC3 0xA9 instead.
    EXPECT_EQ(read.events[2].text, "Caf\xC3\xA9??door");
    EXPECT_EQ(read.badLines, (std::vector<std::size_t>{11, 12, 14}));
    // A header on one line of eight fields.
    const auto oneLine =
        ReadUnresolvedAuditFile("x 03/04/2005 10:15:00,2,3,4,5,6,7,8\r\n0001User# 1\r\n");
    EXPECT_EQ(oneLine.stamp, "x 03/04/2005 10:15:00");
    ASSERT_EQ(oneLine.events.size(), 1u);
    EXPECT_EQ(oneLine.events[0].date, 0);  // no date field: the zero date
}

TEST(QMAuditFilesTest, ResolvedInvalidUserAttemptTakesTheNextLineAsA) {
    // Three title lines come first, and the first four columns, trimmed, give the function. An
    // Invalid User Attempt line turns the function of the event after it into A.
    const std::string file =
        "Title\r\n-----\r\nColumns\r\n" + EventLine(" T  ", "Smith, Ann", "10:15:30,03/04/2005") +
        "    Invalid User Attempt\r\n" + EventLine(" N  ", "Jones, Bo", "10:16:00,03/04/2005") +
        "    Invalid User Attempt\r\n" + EventLine(" N  ", "Jones, Bo", "10:16:00,02/30/2005") +
        EventLine(" \t  ", "Lee\tAnn", "10:17:00,03/04/2005");
    // The door number comes from the caller, not the lines, and every entry carries it.
    const ResolvedAuditFile read = ReadResolvedAuditFile(file, 7);
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_EQ(read.entries[0],
              (AuditEntry{7, "T", "Smith, Ann", ToOleDate({2005, 3, 4, 10, 15, 30})}));
    EXPECT_EQ(read.entries[1],
              (AuditEntry{7, "A", "Jones, Bo", ToOleDate({2005, 3, 4, 10, 16, 0})}));
    EXPECT_EQ(read.entries[2], (AuditEntry{7, "?", "Lee?Ann", ToOleDate({2005, 3, 4, 10, 17, 0})}));
    // Only the line with 30 February is listed, not the Invalid User Attempt line before it. On
    // the last line the tab becomes a question mark in both the function and the name.
    EXPECT_EQ(read.badLines, std::vector<std::size_t>{8});
}

TEST(TarnexAuditFileTest, GlobalIdSecondsAndInvalidLines) {
    // The global id is the last four characters of the base name read as hexadecimal, and
    // characters that are not hex digits give none.
    EXPECT_EQ(TarnexGlobalId("0001002A.TXA"), 0x2A);
    EXPECT_FALSE(TarnexGlobalId("0001ZZZZ.TXA"));
    // A word in place of seconds, a line without a comma and a count beyond the calendar are
    // refused, which makes the 3 counted below. Control bytes in a key become question marks
    // without refusing the line.
    const auto read = ReadTarnexAuditFile(
        "1A2B3C4D,86400\r\n1A2B3C4D,soon\r\nnocomma\r\n1A2B3C4D,999999999999999\r\n"
        "1A\x01\x7F"
        "3C4D,86401\r\n");
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[0].key, "1A2B3C4D");
    EXPECT_EQ(read.events[0].when, ToOleDate(1970, 1, 2));
    EXPECT_EQ(read.events[1].key, "1A??3C4D");
    EXPECT_EQ(read.invalidLines, 3);
}

TEST(PalmgateRecordsTest, RecordCountFollowsTheFileLength) {
    const struct {
        std::size_t length;
        std::size_t records;
    } cases[] = {{137, 0}, {138, 1}, {155, 1}, {156, 2}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(PalmgateRecordCount(c.length), c.records) << c.length;
}

TEST(AuditMaskTest, BitsPadAndMissingCharactersCountAsZero) {
    std::string mask = "01";
    // Bits count from 1 and read true for '1', and a position past the end reads false.
    EXPECT_TRUE(GetStringBit(mask, 2));
    EXPECT_FALSE(GetStringBit(mask, 1));
    EXPECT_FALSE(GetStringBit(mask, 8));
    // Setting bit 8 of a two-character mask pads it with '0' up to the eighth character.
    SetStringBit(mask, 8, true);
    EXPECT_EQ(mask, "01000001");
    SetStringBit(mask, 2, false);
    EXPECT_EQ(mask, "00000001");
    const std::string kept = AuditMaskOfCodes({1, 3, 7, 9, 10, 13, 14, 24, 31, 42, 46});
    EXPECT_EQ(kept, kDefaultAuditsToSave);
    // Character 4 of "0001" gives code 3, so code n is read from bit n + 1.
    EXPECT_EQ(CodesOfAuditMask("0001"), (std::set<std::int32_t>{3}));
}

TEST(AuditMaskTest, TheDialogOffersCodesOneToFiftyFiveWithItsOwnTexts) {
    const auto choices = AuditEventChoices();
    ASSERT_EQ(choices.size(), 55u);
    // The codes run 1 to 55 in order with no gap, so choices[i] has code i + 1.
    for (std::size_t i = 0; i < choices.size(); ++i) EXPECT_EQ(choices[i].code, int(i) + 1);
    EXPECT_EQ(choices.front().text, "User Enrolled");
    EXPECT_EQ(choices[39].text, "ID Length Changed");
    EXPECT_EQ(choices[52].text, "Door Closed");
    EXPECT_EQ(choices.back().text, "Door Never Opened");
}

TEST(AuditMaskTest, DiskSpaceFigure) {
    // The figure has two decimals and a thousands separator, and grows in proportion: a thousand
    // times the audits gives a thousand times the megabytes, and zero gives 0.00.
    EXPECT_EQ(DiskSpaceRequired(100000), "Disk Space Required: 8.58 MB");
    EXPECT_EQ(DiskSpaceRequired(100000000), "Disk Space Required: 8,583.07 MB");
    EXPECT_EQ(DiskSpaceRequired(0), "Disk Space Required: 0.00 MB");
}

}  // namespace
}  // namespace tessera

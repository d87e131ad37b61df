/*
 * Fills a facility database through ReportFixture and checks the headers and rows that
 * clsReportArrMaker returns for each report number. The cases cover sort orders, joins that drop
 * unmatched rows, the splitting and translation of stored codes into text, and the &nbsp
 * placeholder for empty cells. The last tests check the count fallback for unknown numbers and the
 * status codes for no rows and a closed connection. Columns narrows each row to chosen cells so
 * that order can be checked without whole rows.
 */
#include "ReportFixture.h"
#include "catalog/DeviceTypes.h"

namespace tessera::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// All audits fall on one day, so the hour alone orders them.
OleDate March5(int hour) { return ToOleDate({2026, 3, 5, hour, 0, 0}); }

class ReportDataTest : public ReportFixture {};

TEST_F(ReportDataTest, Report3SortsADoorsEventsByNameThenDateAndReport2ByDateDescending) {
    // Door names differ in case, so the order shows that case is ignored: back lists before Front.
    const auto back = AddDoor("back");
    const auto front = AddDoor("Front");
    Audit(front, "Zed", March5(9));
    Audit(front, "amy", March5(11));
    Audit(front, "Amy", March5(10));
    Audit(back, "Bob", March5(8));
    Audit(99, "Gone door", March5(7));  // no door row: left out by the join

    // Report 3: door, name, name part 2, function, date.
    EXPECT_EQ(Columns(3, {0, 1, 4}), (Rows{{"back", "Bob", "3/5/2026 8:00:00 AM"},
                                           {"Front", "Amy", "3/5/2026 10:00:00 AM"},
                                           {"Front", "amy", "3/5/2026 11:00:00 AM"},
                                           {"Front", "Zed", "3/5/2026 9:00:00 AM"}}));
    // Report 2: door, date, name, name part 2, function.
    EXPECT_EQ(Columns(2, {0, 2}),
              (Rows{{"back", "Bob"}, {"Front", "amy"}, {"Front", "Amy"}, {"Front", "Zed"}}));
    // Report 4 orders by name ignoring case, then by date: Amy at 10 comes before amy at 11, and
    // Zed after both although 'Z' sorts before 'a' by byte.
    EXPECT_EQ(Columns(4, {0}), (Rows{{"Amy"}, {"amy"}, {"Bob"}, {"Zed"}}));
    // Report 9 runs newest first across all doors, at 11, 10, 9 and 8 o'clock; the 7 o'clock audit
    // of the missing door is still left out.
    EXPECT_EQ(Columns(9, {1}), (Rows{{"amy"}, {"Amy"}, {"Zed"}, {"Bob"}}));
}

TEST_F(ReportDataTest, AuditNamesFillTwoCellsAndTheHeaderHasAnEmptySlotAfterTheName) {
    const auto door = AddDoor("Lobby");
    struct Case {
        const char* name;
        const char* function;
        std::vector<std::string> cells;  // name, name part 2, function
    };
    // Each name is split at its first tilde only, so Jones~a~b keeps a~b as its second part, and a
    // missing part becomes &nbsp. Function digits 1, 2, 4 and 8 become names, other digits and X
    // become &nbsp, and the letters A, L and T stay as written.
    const Case cases[] = {
        {"Smith, John~Card Access", "1", {"Smith, John", "Card Access", "Normal"}},
        {"Door Forced Open", "A", {"Door Forced Open", "&nbsp", "A"}},
        {"~Alarm", " ", {"&nbsp", "Alarm", "&nbsp"}},
        {"Low Battery", "L", {"Low Battery", "&nbsp", "L"}},
        {"Tamper", "T", {"Tamper", "&nbsp", "T"}},
        // The digit is the function's code: only single bits name a function.
        {"Kim", "2", {"Kim", "&nbsp", "Toggle"}},
        {"Jones~a~b", "4", {"Jones", "a~b", "Freeze"}},
        {"Ann", "8", {"Ann", "&nbsp", "One Time Use"}},
        {"Lee", "7", {"Lee", "&nbsp", "&nbsp"}},
        {"Max", "3", {"Max", "&nbsp", "&nbsp"}},
        {"Unknown", "9", {"Unknown", "&nbsp", "&nbsp"}},
        {"~", "X", {"&nbsp", "&nbsp", "&nbsp"}},
    };
    for (const auto& c : cases) {
        // Cleared each round so the report holds only this case's audit.
        Exec("DELETE FROM Audits");
        Audit(door, c.name, March5(9), c.function);
        const ReportData data = Report(9);
        // The empty header sits where the second name part goes.
        EXPECT_EQ(data.Headers,
                  (std::vector<std::string>{"AuDate", "AuName", "", "AuFunction", "DoorName"}));
        EXPECT_EQ(data.Rows,
                  (Rows{{"3/5/2026 9:00:00 AM", c.cells[0], c.cells[1], c.cells[2], "Lobby"}}))
            << c.name;
    }
}

TEST_F(ReportDataTest, PeopleWithoutCredentialsAndDoorsWithoutRightsAreLeftOut) {
    const auto lobby = AddDoor("Lobby");
    AddDoor("Unused Door");
    const auto ann = Person("Able", "Ann");
    Person("Nocred", "Ned");
    const auto bob = Person("Baker", "Bob", "Q");
    Credential(bob, 8, "0000000400000001");  // owned, but without rights
    Grant(lobby, Credential(ann, 8, "0000000400000003", 2), "10100000");
    Grant(lobby, Credential(bob, 1, " 1234 ", 8));

    // Ned has no credential, Bob's first card has no right and Unused Door has no right, so only
    // two rows remain. Type 8 reads Card and type 1 PIN, the PIN's spaces are trimmed, and
    // 10100000 lists the 1-based places of its 1s, here 1 and 3.
    EXPECT_EQ(Report(7).Rows,
              (Rows{{"Able, Ann", "Lobby", "Card", "0000000400000003", "Toggle", "1, 3"},
                    {"Baker, Bob Q", "Lobby", "PIN", "1234", "One Time Use", "1"}}));
    // Report 8 starts with the door and then the person.
    EXPECT_EQ(Columns(8, {0, 1}), (Rows{{"Lobby", "Able, Ann"}, {"Lobby", "Baker, Bob Q"}}));
}

TEST_F(ReportDataTest, HandTemplatesShowTheirEnrolmentState) {
    const auto door = AddDoor("Gate");
    const auto person = Person("Hand", "Harry");
    for (const char* value : {"", "FFFFFFFFFFFFFFFFFF", "0123456789ABCDEF01"})
        Grant(door, Credential(person, 32, value));
    // The three values, inserted in this order, give the three enrolment states; type 32 reads ZEL
    // Hand.
    EXPECT_EQ(Columns(8, {2, 3}), (Rows{{"ZEL Hand", "Not Enrolled"},
                                        {"ZEL Hand", "Special Enrolled"},
                                        {"ZEL Hand", "Enrolled"}}));
}

TEST_F(ReportDataTest, AutoUnlocksListTheirWeekdayNames) {
    const auto door = AddDoor("Front");
    // Times are fractions of a day, so 8/24 shows as 8:00 AM and 17.5/24 as 5:30 PM.
    const auto weekdays = Insert(
        "INSERT INTO AutoUnlocks (AutoUnlockName, AutoStartTime, AutoEndTime, AutoWeekdays) "
        "VALUES ('Office hours', ?, ?, '01111100')",
        8.0 / 24, 17.5 / 24);
    const auto weekend = Insert(
        "INSERT INTO AutoUnlocks (AutoUnlockName, AutoStartTime, AutoEndTime, AutoWeekdays) "
        "VALUES ('Weekend', 0, ?, '10000010')",
        12.0 / 24);
    Link(door, weekdays, 2);
    Link(door, weekend, 2);
    Link(door, weekend, 1);  // a holiday link of the same number is not an auto-unlock

    EXPECT_EQ(Report(6).Headers,
              (std::vector<std::string>{"DoorName", "AutoUnlockName", "AutoStartTime",
                                        "AutoEndTime", "AutoWeekdays"}));
    // The weekday string reads from Sunday, place 1 being SU and 7 SA, so 01111100 gives MO to FR
    // and 10000010 gives SU and SA.
    EXPECT_EQ(Report(6).Rows,
              (Rows{{"Front", "Office hours", "8:00:00 AM", "5:30:00 PM", "MO, TU, WE, TH, FR"},
                    {"Front", "Weekend", "12:00:00 AM", "12:00:00 PM", "SU, SA"}}));
}

TEST_F(ReportDataTest, HolidaysShowTheirModeAndDates) {
    const auto door = AddDoor("Front");
    const std::pair<int, const char*> modes[] = {
        {1, "Passage"}, {2, "Secure"}, {4, "Secured Lockout"}, {3, "3"}};
    for (const auto& [mode, text] : modes) {
        // Only the links are cleared, so earlier holidays stay in their table but only the newly
        // linked one is reported.
        Exec("DELETE FROM DoorALM");
        const auto holiday = Insert(
            "INSERT INTO Holiday (HolidayName, HolidayStart, HolidayEnd, HolidayMode) "
            "VALUES ('New Year', ?, ?, ?)",
            ToOleDate(2027, 1, 1), ToOleDate({2027, 1, 1, 23, 59, 59}), mode);
        Link(door, holiday, 1);
        EXPECT_EQ(
            Report(5).Rows,
            (Rows{{"Front", "New Year", "1/1/2027 12:00:00 AM", "1/1/2027 11:59:59 PM", text}}));
    }
}

TEST_F(ReportDataTest, PeopleAndDoorsShowNamesAndEmptyValuesAsNbsp) {
    Person("Smith", "John", "Q");
    // Group is quoted because it is an SQL keyword.
    Insert(
        "INSERT INTO tblUser (LastName, FirstName, \"Group\", HomePhone) "
        "VALUES ('doe', 'Jane', 'Staff', ' 555 ')");
    // Sorted by last name regardless of case, so doe comes before Smith; the phone is trimmed and
    // every empty field shows &nbsp.
    EXPECT_EQ(Report(0).Rows,
              (Rows{{"doe, Jane", "Staff", "&nbsp", "555", "&nbsp", "&nbsp"},
                    {"Smith, John Q", "&nbsp", "&nbsp", "&nbsp", "&nbsp", "&nbsp"}}));

    AddDoor("Dock", 1, 0, ToOleDate({2026, 12, 1, 14, 5, 9}));
    // The type number shows as the device type's local name, and the date passed to AddDoor
    // appears as the fourth cell.
    EXPECT_EQ(Report(1).Rows, (Rows{{"Dock", clsDeviceTypes().GetLocalName(1), "&nbsp",
                                     "12/1/2026 2:05:09 PM", "&nbsp"}}));
}

// Rows stored before names were checked.
TEST_F(ReportDataTest, BrokenBytesInStoredTextBecomeQuestionMarks) {
    Insert(
        "INSERT INTO tblUser (LastName, FirstName, \"Group\") "
        "VALUES ('Bad' || CAST(X'FFFE' AS TEXT), 'Jane', CAST(X'C3' AS TEXT) || ';x')");
    // Each byte that is not valid text turns into one question mark: two after Bad, one before ;x.
    EXPECT_EQ(Report(0).Rows, (Rows{{"Bad??, Jane", "?;x", "&nbsp", "&nbsp", "&nbsp", "&nbsp"}}));
}

TEST_F(ReportDataTest, CredentialHistoryShowsTypeNamesNewestFirstPerOwner) {
    const auto history = [&](const char* owner, int type, OleDate date) {
        Insert(
            "INSERT INTO CredentialHistory (ch_OwnerName, ch_CredType, ch_CredValue, ch_Date) "
            "VALUES (?, ?, 'v', ?)",
            owner, type, date);
    };
    history("Zoe", 2, March5(9));
    history("Al", 1, March5(9));
    history("Al", 64, March5(10));
    // Rows go by owner, then newest first; type 1 reads PIN, 2 iButton and 64 Mech Key.
    EXPECT_EQ(Report(10).Rows, (Rows{{"Al", "3/5/2026 10:00:00 AM", "Mech Key", "v"},
                                     {"Al", "3/5/2026 9:00:00 AM", "PIN", "v"},
                                     {"Zoe", "3/5/2026 9:00:00 AM", "iButton", "v"}}));
}

TEST_F(ReportDataTest, AnyOtherNumberCountsPeople) {
    Person("A", "B");
    Person("C", "D");
    // 42 names no report, so the count of people is given under the SQL expression's own header.
    const ReportData data = Report(42);
    EXPECT_EQ(data.Headers, std::vector<std::string>{"COUNT(LastName)"});
    EXPECT_EQ(data.Rows, Rows{{"2"}});
}

TEST_F(ReportDataTest, NoRowsGivesZeroAndAClosedConnectionErrNotOpen) {
    clsReportArrMaker maker(connection);
    ReportData data;
    // With no door rows, report 1 returns 0 rather than an error.
    EXPECT_EQ(maker.GetReportData(1, data), 0);
    connection.CloseConnection();
    EXPECT_EQ(maker.GetReportData(1, data), errNotOpen);
}

}  // namespace
}  // namespace tessera::test

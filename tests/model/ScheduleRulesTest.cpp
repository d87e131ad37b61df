/*
 * Tests the rule-checking save and delete functions for time zones, holidays, auto-unlocks and
 * door calendars against a store fixture that supplies the connection, the scripted UI, the clock,
 * the facility and the schedule store. Each rule function returns kSuccess or 0. On refusal it
 * shows a title and text, which the tests read back through Last(). A confirmation prompt is
 * answered by queuing an answer before the call. Effects are checked with raw SQL through Exec and
 * Count, including doors marked for programming, which carry LastModified equal to the clock's now
 * and Programmed 0.
 */
#include "model/ScheduleRules.h"
#include "store/ScheduleStrings.h"
#include "store/StoreFixture.h"

namespace tessera {
namespace {

class ScheduleRulesTest : public test::StoreFixture {
protected:
    // Builds an OleDate on 1899-12-30, day zero of OLE automation dates, so the value carries only
    // the time of day as a fraction of a day.
    OleDate Time(int hour, int minute) { return ToOleDate({1899, 12, 30, hour, minute, 0}); }
    // Returns the most recent message the scripted UI showed; callers must first cause at least
    // one, since back() on an empty list is undefined.
    ScriptedUi::Shown Last() const { return ui.shown().back(); }
};

TEST_F(ScheduleRulesTest, TimeZoneRulesAndTheirMessages) {
    struct Case {
        TimeZoneEntry entry;
        std::string message;
    };
    // Zone 2 is saved first so that the "day shift" case below has a name to collide with, which
    // also shows that the duplicate check ignores case.
    ASSERT_EQ(
        SaveTimeZoneWithRules({2, "Day Shift", Time(8, 0), Time(17, 0), "0111110"}, connection, ui),
        kSuccess);
    // Each entry must be refused with exactly this text: number 1 whatever its content, a name of
    // only a space, the reserved name "Undefined", a name matching another zone in any case, and a
    // weekday string of all zeros.
    const Case cases[] = {
        {{1, "Mine", 0, 0, "1111111"},
         "Select another Time Zone Editing\\Deleting Default Time Zone is Not Allowed"},
        {{3, " ", 0, 0, "1111111"}, "No name entered"},
        {{3, "Undefined", 0, 0, "1111111"},
         "Name cannot be set to 'Undefined'. Use delete to clear Time Zone"},
        {{3, "day shift", 0, 0, "1111111"}, "Time Zone name already used"},
        {{3, "Night", 0, 0, "0000000"}, "No days selected"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveTimeZoneWithRules(c.entry, connection, ui), 0) << c.message;
        EXPECT_EQ(Last().text, c.message);
    }
    // The failed saves above stored nothing, so with zone 2 in use the first free slot is 3.
    EXPECT_EQ(NewTimeZoneSlot(connection, ui), 3);
    // Fills slots 3 to 8; with 1 and 2 already used, no free slot remains, and the next request
    // returns nullopt and tells the user so.
    for (int number = 3; number <= 8; ++number) {
        ASSERT_EQ(SaveTimeZoneWithRules(
                      {number, "Zone " + std::to_string(number), Time(1, 0), Time(2, 0), "1000000"},
                      connection, ui),
                  kSuccess);
    }
    EXPECT_EQ(NewTimeZoneSlot(connection, ui), std::nullopt);
    EXPECT_EQ(Last(),
              (ScriptedUi::Shown{"All Time Zones have been defined",
                                 "All Time Zones have been defined.  Edit an existing Time Zone"}));
}

TEST_F(ScheduleRulesTest, SavingOrDeletingATimeZoneMarksEveryDoorAndDeletingClearsItFromRights) {
    AddDoor("A");
    AddDoor("B");
    ASSERT_EQ(
        SaveTimeZoneWithRules({3, "Nights", Time(22, 0), Time(6, 0), "0111110"}, connection, ui),
        kSuccess);
    // Saving a zone marks every door, here both A and B, with the clock's now and Programmed 0 so
    // that they are reprogrammed.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE LastModified = " +
                    std::to_string(clock.Now()) + " AND Programmed = 0"),
              2);
    // The stored weekday string has one more digit than the seven given: "0111110" is kept as
    // "01111101".
    EXPECT_EQ(
        Count(
            "SELECT TZWeekdays = '01111101' AND TZProgString = '00223E000601' FROM TimeZones WHERE TimeZoneNum = 3"),
        1);

    Exec(
        "INSERT INTO Access (DoorNumber, CredNumber, TZInfo) VALUES (1, 1, '10100000'), (1, 2, '00100000'), (2, 1, '01000000')");
    // Deleting reaches the locks as saving does.
    Exec("UPDATE Door SET LastModified = 1, LastProgrammed = 2, Programmed = -1");
    // Answers the delete confirmation; without it DeleteTimeZoneWithRules would wait on an empty
    // answer queue.
    ui.QueueAnswer(Answer::Yes);
    ASSERT_EQ(DeleteTimeZoneWithRules(3, connection, ui), kSuccess);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE LastModified = " +
                    std::to_string(clock.Now()) + " AND Programmed = 0"),
              2);
    // Deleting zone 3 clears its digit in every right: '10100000' becomes '10000000', and
    // '00100000', whose only zone was 3, also ends as '10000000', so two rows match while
    // '01000000' is untouched.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access WHERE TZInfo = '10000000'"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access WHERE TZInfo = '01000000'"), 1);
    // The row for zone 3 stays but is renamed 'Undefined' and given a reset program string.
    EXPECT_EQ(
        Count(
            "SELECT TimeZoneName = 'Undefined' AND TZProgString = '000000592300' FROM TimeZones WHERE TimeZoneNum = 3"),
        1);
    // A second delete of the same number is refused because the zone is already undefined.
    EXPECT_EQ(DeleteTimeZoneWithRules(3, connection, ui), 0);
    EXPECT_EQ(Last(),
              (ScriptedUi::Shown{"Nothing to Delete", "This Time Zone is already undefined"}));
}

TEST_F(ScheduleRulesTest, HolidaysAreUniqueOrderedAndDoNotOverlap) {
    HolidayRecord christmas{0, "Christmas", ToOleDate(2024, 12, 25), ToOleDate(2024, 12, 26), "",
                            2};
    // A successful save writes the assigned Number and the computed ProgString back into the
    // record passed in; Number is used for the delete below.
    ASSERT_EQ(SaveHolidayWithRules(christmas, connection, ui), kSuccess);
    EXPECT_EQ(christmas.ProgString, "000025122402000026122402");
    HolidayRecord boxing{0, "Boxing Day", ToOleDate(2024, 12, 26), ToOleDate(2024, 12, 27), "", 1};
    ASSERT_EQ(SaveHolidayWithRules(boxing, connection, ui),
              kSuccess);  // touching ends do not overlap

    // A name differing only in case is refused even though its dates are a year later and do not
    // overlap.
    HolidayRecord same{0, "CHRISTMAS", ToOleDate(2025, 12, 25), ToOleDate(2025, 12, 26), "", 2};
    EXPECT_EQ(SaveHolidayWithRules(same, connection, ui), 0);
    EXPECT_EQ(Last().text, "Holiday name already used");
    HolidayRecord backwards{0, "Odd", ToOleDate(2025, 1, 2), ToOleDate(2025, 1, 1), "", 2};
    EXPECT_EQ(SaveHolidayWithRules(backwards, connection, ui), 0);
    EXPECT_EQ(Last().text, "End of holiday must be after start");
    // The week from 24 to 31 December overlaps both saved holidays; the message lists them by
    // name, so Boxing Day comes before Christmas although it starts later.
    HolidayRecord week{0, "Week Off", ToOleDate(2024, 12, 24), ToOleDate(2024, 12, 31), "", 4};
    EXPECT_EQ(SaveHolidayWithRules(week, connection, ui), 0);
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Overlap Found",
                                         "New holiday overlaps with\r\nBoxing Day\r\nChristmas"}));

    // Answers the delete confirmation; only Boxing Day remains afterwards.
    ui.QueueAnswer(Answer::Yes);
    ASSERT_EQ(DeleteHolidayWithRules(christmas.Number, connection, ui), kSuccess);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Holiday"), 1);
}

TEST_F(ScheduleRulesTest, AutoUnlockRulesNoticesAndOverlaps) {
    AutoUnlockRecord none{0, "Empty", Time(8, 0), Time(9, 0), "0000000", ""};
    EXPECT_EQ(SaveAutoUnlockWithRules(none, connection, ui), 0);
    EXPECT_EQ(Last().text, "No days selected");
    AutoUnlockRecord night{0, "Night", Time(22, 0), Time(6, 0), "1111111", ""};
    // Night runs from 22:00 to 06:00; rfind at 0 checks only that the message starts with the
    // given text.
    EXPECT_EQ(SaveAutoUnlockWithRules(night, connection, ui), 0);
    EXPECT_EQ(Last().text.rfind("AutoUnlocks cannot span midnight", 0), 0u);

    // Equal start and end times are accepted with a notice that only the start of secure mode is
    // set, and the ProgString holds one part instead of the two joined by ';' for Office.
    AutoUnlockRecord saturday{0, "Saturday Lock", Time(9, 15), Time(9, 15), "0000001", ""};
    ASSERT_EQ(SaveAutoUnlockWithRules(saturday, connection, ui), kSuccess);
    EXPECT_EQ(saturday.ProgString, "15094002");
    EXPECT_EQ(Last().title, "Setting Beginning of Secure Mode Time Only");

    const std::int32_t door = AddDoor("Front");
    AutoUnlockRecord office{0, "Office", Time(8, 0), Time(17, 30), "0111110", ""};
    ASSERT_EQ(SaveAutoUnlockWithRules(office, connection, ui), kSuccess);
    EXPECT_EQ(office.ProgString, "00083E01;30173E02");
    AutoUnlockRecord lunch{0, "Lunch", Time(18, 0), Time(19, 0), "0111110", ""};
    ASSERT_EQ(SaveAutoUnlockWithRules(lunch, connection, ui), kSuccess);
    // Both Office and Lunch go on the Front door; moving Lunch to 12:00 to 13:00 makes it overlap
    // Office on that one door.
    ASSERT_EQ(scheduleStore.AddAutoUnlockToDoor(door, office.Number, office.Name), kSuccess);
    ASSERT_EQ(scheduleStore.AddAutoUnlockToDoor(door, lunch.Number, lunch.Name), kSuccess);
    lunch.StartTime = Time(12, 0);
    lunch.EndTime = Time(13, 0);
    // The Yes answers the prompt to remove the edited auto-unlock from the doors where it now
    // overlaps.
    ui.QueueAnswer(Answer::Yes);
    ASSERT_EQ(SaveAutoUnlockWithRules(lunch, connection, ui), kSuccess);
    EXPECT_EQ(
        Last(),
        (ScriptedUi::Shown{
            "Doors With Overlapping Autounlocks",
            "The changes made resulted in AutoUnlocks overlapping in 1 doors. Would you like to delete this Autounlock from these doors?"}));
    // Only one auto-unlock link (EventType 2) is left, so Lunch was taken off the door while
    // Office stayed.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DoorALM WHERE EventType = 2"), 1);
}

// A line break in a name broke the rows of every list that shows it.
TEST_F(ScheduleRulesTest, NamesWithControlCharactersOrBrokenBytesAreRefusedNamingTheField) {
    // Tab, newline, DEL and the two-byte C1 control C2 85 are all refused as control characters; a
    // lone 0xFF byte is refused as invalid UTF-8.
    const std::string lineBreak = ", line breaks and other control characters are not allowed.";
    const std::string notUtf8 = ", the text is not valid UTF-8.";
    const std::pair<std::string, std::string> names[] = {
        {"Two\nLines", lineBreak},  {"Tab\tName", lineBreak}, {"Del\x7F", lineBreak},
        {"Nel\xC2\x85", lineBreak}, {"Bad\xFF", notUtf8},
    };
    for (const auto& [name, problem] : names) {
        SCOPED_TRACE(name);
        HolidayRecord holiday{0, name, ToOleDate(2024, 12, 25), ToOleDate(2024, 12, 26), "", 2};
        EXPECT_EQ(SaveHolidayWithRules(holiday, connection, ui), 0);
        EXPECT_EQ(Last(), (ScriptedUi::Shown{"Data Entry Error",
                                             "Illegal characters in Holiday Name" + problem}));
        AutoUnlockRecord autoUnlock{0, name, Time(8, 0), Time(9, 0), "0111110", ""};
        EXPECT_EQ(SaveAutoUnlockWithRules(autoUnlock, connection, ui), 0);
        EXPECT_EQ(Last(), (ScriptedUi::Shown{"Data Entry Error",
                                             "Illegal characters in AutoUnlock Name" + problem}));
        EXPECT_EQ(
            SaveTimeZoneWithRules({2, name, Time(8, 0), Time(9, 0), "0111110"}, connection, ui), 0);
        EXPECT_EQ(Last(), (ScriptedUi::Shown{"Data Entry Error",
                                             "Illegal characters in Time Zone Name" + problem}));
    }
    // No refused name reached a table; the one defined time zone is the one the fixture already
    // holds.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Holiday"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM AutoUnlocks"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TimeZones WHERE TimeZoneName <> 'Undefined'"), 1);

    // A valid multibyte UTF-8 character, '#' and ';' are all accepted in a name.
    HolidayRecord accented{
        0, "F\xC3\xAAte #1; Day", ToOleDate(2024, 12, 25), ToOleDate(2024, 12, 26), "", 2};
    EXPECT_EQ(SaveHolidayWithRules(accented, connection, ui), kSuccess);
}

TEST_F(ScheduleRulesTest, ADoorCalendarStaysWithinItsDeviceAndItsChangeReachesTheLock) {
    // The second argument picks the lock type; for type 8 the message reports zero holidays and
    // zero auto-unlocks allowed, so any selection is refused.
    const std::int32_t deadbolt = AddDoor("Back", 8);
    const std::int32_t front = AddDoor("Front");
    HolidayRecord christmas{0, "Christmas", ToOleDate(2024, 12, 25), ToOleDate(2024, 12, 26), "",
                            2};
    ASSERT_EQ(SaveHolidayWithRules(christmas, connection, ui), kSuccess);
    AutoUnlockRecord office{0, "Office", Time(8, 0), Time(17, 30), "0111110", ""};
    ASSERT_EQ(SaveAutoUnlockWithRules(office, connection, ui), kSuccess);
    // Resetting every door lets the checks below tell which doors the calendar save marked.
    Exec("UPDATE Door SET LastModified = 1, LastProgrammed = 2, Programmed = -1");

    EXPECT_EQ(SaveDoorCalendarWithRules(deadbolt, {christmas.Number}, {}, connection, facility, ui),
              0);
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Invalid ALM Selection",
                                         "Too many Holidays or AutoUnlocks have been selected.  "
                                         "There are 0 Holidays and 0 AutoUnlocks allowed with "
                                         "this type of device"}));
    ASSERT_EQ(SaveDoorCalendarWithRules(front, {christmas.Number}, {office.Number}, connection,
                                        facility, ui),
              kSuccess);
    // One holiday link and one auto-unlock link are written for Front.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DoorALM WHERE DoorNumber = " + std::to_string(front)), 2);
    // Count returns the first column of the first row, so this passes only if the single marked
    // door is Front and Back was left alone.
    EXPECT_EQ(Count("SELECT DoorNumber FROM Door WHERE Programmed = 0 AND LastModified = " +
                    std::to_string(clock.Now())),
              front);
    // Saving with no holidays deletes the existing holiday link (EventType 1) and leaves the
    // auto-unlock.
    ASSERT_EQ(SaveDoorCalendarWithRules(front, {}, {office.Number}, connection, facility, ui),
              kSuccess);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DoorALM WHERE EventType = 1"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE Programmed = 0"), 1);
}

// A holiday's new mode that a door's lock does not offer takes the holiday off that door; both
// doors are marked for programming.
TEST_F(ScheduleRulesTest, AHolidaysNewModeLeavesTheDoorsWhoseLocksDoNotOfferIt) {
    const std::int32_t terminal = AddDoor("Turnstile", 5);
    const std::int32_t front = AddDoor("Front");
    HolidayRecord closed{0,  "Closed",       ToOleDate(2024, 12, 25), ToOleDate(2024, 12, 26),
                         "", kHolidayLockout};
    ASSERT_EQ(SaveHolidayWithRules(closed, connection, ui), kSuccess);
    for (const std::int32_t door : {terminal, front})
        ASSERT_EQ(scheduleStore.AddHolidayToDoor(door, closed.Number, closed.Name), kSuccess);
    Exec("UPDATE Door SET LastModified = 1, LastProgrammed = 2, Programmed = -1");

    closed.Mode = kHolidayPassage;  // the terminal takes lockout holidays only
    ASSERT_EQ(SaveHolidayWithRules(closed, connection, ui), kSuccess);
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Holiday Removed From Doors",
                                         "The holiday was taken off 1 door(s) whose locks do not "
                                         "offer its mode."}));
    // The only remaining holiday link belongs to Front.
    EXPECT_EQ(Count("SELECT DoorNumber FROM DoorALM WHERE EventType = 1"), front);
    // Both doors count as changed, the turnstile because its link was removed and Front because
    // its holiday changed mode.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE LastModified > LastProgrammed"), 2);
}

TEST_F(ScheduleRulesTest, TheAlmanacReportsOrphanLinksAndHolidaysMissingData) {
    Exec("PRAGMA foreign_keys = OFF");  // files from older versions may hold such rows
    Exec(
        "INSERT INTO DoorALM (DoorNumber, EventNumber, EventName, EventType) VALUES (42, 1, 'Gone', 1)");
    Exec("PRAGMA foreign_keys = ON");
    // No mode column is given, so this holiday has no mode, which the check reports as missing
    // data.
    Exec(
        "INSERT INTO Holiday (HolidayName, HolidayStart, HolidayEnd, HolidayProgString) VALUES ('NoMode', 1, 2, 'x')");
    // Messages are checked as a whole list: the orphan warning first, then the missing holiday
    // mode.
    CheckAlmanacConsistency(connection, ui);
    EXPECT_EQ(
        ui.shown(),
        (std::vector<ScriptedUi::Shown>{
            {"Database Error",
             "There are orphan records in the DoorALM table. This error should not affect program functions"},
            {"Missing Data", "Holiday mode is missing, Edit or delete to correct"}}));
}

}  // namespace
}  // namespace tessera

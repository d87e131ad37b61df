/*
 * Tests scheduleStore on the CredentialFixture store. Time zones are validated and saved into the
 * eight seeded slots, and holidays and auto-unlocks are created or updated and looked up by number
 * or by name. The tests also find overlapping auto-unlocks and link calendars to doors through
 * DoorALM. Records get their program strings from the ScheduleStrings builders before saving, and
 * messages go to the fixture's scripted ui.
 */
#include "CredentialFixture.h"
#include "store/ScheduleStrings.h"

namespace tessera {
namespace {

using SchedulesTest = test::CredentialFixture;

OleDate TimeAt(int hour, int minute) { return ToOleDate({1899, 12, 30, hour, minute, 0}); }

TEST_F(SchedulesTest, SaveTimeZoneRefusesWithZeroAndStoresBothStrings) {
    TimeZoneRecord before;
    ASSERT_EQ(scheduleStore.GetTimeZone(1, before), kSuccess);
    struct Refused {
        std::int32_t number;
        const char* name;
        const char* mask;
    };
    // Each row breaks one rule. Zone 1 cannot be saved, nor zone 9 beyond the eight slots. A name
    // may not be blank or "Undefined", or hold '#', a line break or a stray byte, and the first
    // seven mask characters may not all be 0.
    const Refused refused[] = {
        {1, "Day", "1111111"},      {3, "   ", "1111111"},        {3, "Undefined", "1111111"},
        {3, "Bad#Name", "1111111"}, {3, "Day", "0000000"},        {3, "Day", "00000001"},
        {9, "Day", "1111111"},      {3, "Two\nLines", "1111111"}, {3, "Bad\xFF", "1111111"}};
    for (const Refused& r : refused) {
        // Refusals return 0, and the checks after the loop confirm that zones 1 and 3 kept their
        // stored values.
        EXPECT_EQ(scheduleStore.SaveTimeZone(r.number, r.name, TimeAt(8, 0), TimeAt(17, 0), r.mask),
                  0)
            << r.number << r.name << r.mask;
    }
    TimeZoneRecord after;
    ASSERT_EQ(scheduleStore.GetTimeZone(1, after), kSuccess);
    EXPECT_EQ(after.Name, before.Name);
    EXPECT_EQ(after.ProgString, before.ProgString);
    ASSERT_EQ(scheduleStore.GetTimeZone(3, after), kSuccess);
    EXPECT_EQ(after.Name, "Undefined");

    // A valid save trims the name and stores the weekday and program strings built from the times
    // and mask, the same as the ScheduleStrings results for this window.
    ASSERT_EQ(
        scheduleStore.SaveTimeZone(3, "  Night Shift ", TimeAt(22, 0), TimeAt(6, 0), "01111100"),
        kSuccess);
    ASSERT_EQ(scheduleStore.GetTimeZone(3, after), kSuccess);
    EXPECT_EQ(after.Name, "Night Shift");
    EXPECT_EQ(after.StartTime, TimeAt(22, 0));
    EXPECT_EQ(after.TZWeekdays, "01111101");
    EXPECT_EQ(after.ProgString, "00223E000601");
    EXPECT_EQ(scheduleStore.GetTimeZone(9, after), errNotFound);
}

TEST_F(SchedulesTest, HolidaysAndAutoUnlocksByNumberAndByName) {
    HolidayRecord holiday;
    holiday.Name = "O'Brien Day";
    holiday.StartDateTime = ToOleDate(2025, 3, 17);
    holiday.EndDateTime = ToOleDate(2025, 3, 18);
    holiday.Mode = kHolidayPassage;
    MakeHolidayProgString(holiday.StartDateTime, holiday.EndDateTime, holiday.Mode,
                          holiday.ProgString);
    // A holiday with Number 0 is inserted and gets its number written back; saving it again with
    // that number updates the same row, as the single counted row shows.
    ASSERT_EQ(scheduleStore.SaveHoliday(holiday), kSuccess);
    EXPECT_NE(holiday.Number, 0);
    HolidayRecord read;
    ASSERT_EQ(scheduleStore.GetHolidayByName("O'Brien Day", read), kSuccess);
    EXPECT_EQ(read.Number, holiday.Number);
    EXPECT_EQ(read.ProgString, "000017032501000018032502");
    // Quotes in a looked-up name are matched literally, so this string finds no holiday.
    EXPECT_EQ(scheduleStore.GetHolidayByName("x' OR '1'='1", read), errNotFound);

    holiday.Mode = kHolidaySecure;
    ASSERT_EQ(scheduleStore.SaveHoliday(holiday), kSuccess);
    ASSERT_EQ(scheduleStore.GetHolidayByNumber(holiday.Number, read), kSuccess);
    EXPECT_EQ(read.Mode, kHolidaySecure);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Holiday"), 1);

    AutoUnlockRecord early;
    early.Name = "Early";
    early.StartTime = TimeAt(7, 0);
    early.EndTime = TimeAt(9, 0);
    early.DOWMask = "0111110";
    MakeAutoProgString(early.StartTime, early.EndTime, early.DOWMask, early.ProgString);
    ASSERT_EQ(scheduleStore.SaveAutoUnlock(early), kSuccess);
    AutoUnlockRecord byName;
    // Lookups by name ignore case.
    ASSERT_EQ(scheduleStore.GetAutoUnlockByName("early", byName), kSuccess);
    EXPECT_EQ(byName.Number, early.Number);
    EXPECT_EQ(byName.DOWMask, "0111110");
}

TEST_F(SchedulesTest, OverlappingAutoUnlocksIncludeTheEndPoints) {
    struct Window {
        const char* name;
        OleDate start, end;
        const char* days;
    };
    // Against Given, Touching and Before each share a weekday and meet it only at an end point,
    // yet both count. Weekend shares no weekday, and Later starts one minute after Given ends.
    const Window windows[] = {{"Given", TimeAt(8, 0), TimeAt(12, 0), "0111110"},
                              {"Touching", TimeAt(12, 0), TimeAt(13, 0), "0100000"},
                              {"Before", TimeAt(6, 0), TimeAt(8, 0), "0000010"},
                              {"Weekend", TimeAt(9, 0), TimeAt(10, 0), "1000001"},
                              {"Later", TimeAt(12, 1), TimeAt(14, 0), "0111110"}};
    std::vector<std::int32_t> numbers;
    for (const Window& w : windows) {
        AutoUnlockRecord a;
        a.Name = w.name;
        a.StartTime = w.start;
        a.EndTime = w.end;
        a.DOWMask = w.days;
        MakeAutoProgString(a.StartTime, a.EndTime, a.DOWMask, a.ProgString);
        ASSERT_EQ(scheduleStore.SaveAutoUnlock(a), kSuccess);
        numbers.push_back(a.Number);
    }
    std::vector<std::int32_t> found;
    ASSERT_EQ(scheduleStore.GetOverlappingAutoUnlocks(numbers[0], found, ui), kSuccess);
    // Results are sorted by name, so Before precedes Touching.
    EXPECT_EQ(found, (std::vector<std::int32_t>{numbers[2], numbers[1]}));  // by name
    EXPECT_EQ(scheduleStore.GetOverlappingAutoUnlocks(99, found, ui), errAutoUnlockNotFound);
    EXPECT_TRUE(ui.shown().empty());

    Exec("DROP TABLE AutoUnlocks");
    // With the table dropped the query fails: the status is positive, and the one message shown
    // carries ErrorText of that same status.
    const Status failed = scheduleStore.GetOverlappingAutoUnlocks(numbers[0], found, ui);
    EXPECT_GT(failed, 0);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].title, "Error Checking for Overlapping AutoUnlocks");
    EXPECT_EQ(ui.shown()[0].text, ErrorText(failed));
}

TEST_F(SchedulesTest, DoorCalendarLinks) {
    const std::int32_t door = AddTypedDoor("Lobby", kQMLock, 8, 10);
    // Linking the same holiday twice succeeds without a second row, while linking the same
    // auto-unlock twice returns errDoorCalendarLink; the three rows are two holidays and one
    // auto-unlock.
    EXPECT_EQ(scheduleStore.AddHolidayToDoor(door, 1, "New Year"), kSuccess);
    EXPECT_EQ(scheduleStore.AddHolidayToDoor(door, 1, "New Year"), kSuccess);
    EXPECT_EQ(scheduleStore.AddHolidayToDoor(door, 2, "O'Brien Day"), kSuccess);
    EXPECT_EQ(scheduleStore.AddAutoUnlockToDoor(door, 1, "Early"), kSuccess);
    EXPECT_EQ(scheduleStore.AddAutoUnlockToDoor(door, 1, "Early"), errDoorCalendarLink);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DoorALM"), 3);

    std::int32_t removed = 0;
    // Removes only holiday links and reports how many; the auto-unlock row, EventType 2, remains.
    ASSERT_EQ(scheduleStore.DeleteAllHolidaysFromDoor(door, removed), kSuccess);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DoorALM WHERE EventType = 2"), 1);
    // Removing a holiday link that is already gone still succeeds, unlike a missing auto-unlock
    // link.
    EXPECT_EQ(scheduleStore.RemoveHolidayFromDoor(door, 1), kSuccess);
    EXPECT_EQ(scheduleStore.RemoveAutoUnlockFromDoor(door, 1), kSuccess);
    EXPECT_EQ(scheduleStore.RemoveAutoUnlockFromDoor(door, 1), errDoorCalendarLink);
    ASSERT_EQ(scheduleStore.DeleteAllAutoUnlocksFromDoor(door, removed), kSuccess);
    EXPECT_EQ(removed, 0);
}

TEST_F(SchedulesTest, HolidaysListedPerDoorAndUnlinkedWhereTheModeIsNotTaken) {
    const std::int32_t lock = AddTypedDoor("Lobby", kQMLock, 8, 10);
    const std::int32_t tarnex = AddTypedDoor("Vault", kTarnexLock, 4, 63);
    const std::int32_t deadbolt = AddTypedDoor("Bolt", kDV900, 2, 500);
    HolidayRecord lockout;
    lockout.Name = "Shutdown";
    lockout.Mode = kHolidayLockout;
    // SaveHoliday accepts ProgString as given.
    lockout.ProgString = "x";
    ASSERT_EQ(scheduleStore.SaveHoliday(lockout), kSuccess);
    HolidayRecord other = lockout;
    // Clearing Number on the copy makes SaveHoliday insert a second holiday instead of updating
    // the first.
    other.Number = 0;
    other.Name = "Another";
    ASSERT_EQ(scheduleStore.SaveHoliday(other), kSuccess);
    for (const std::int32_t door : {lock, tarnex, deadbolt}) {
        ASSERT_EQ(scheduleStore.AddHolidayToDoor(door, lockout.Number, lockout.Name), kSuccess);
    }
    ASSERT_EQ(scheduleStore.AddHolidayToDoor(deadbolt, other.Number, other.Name), kSuccess);

    std::vector<HolidayRecord> holidays;
    // Without a door every holiday is listed, sorted by name; with a door, only the holidays
    // linked to it.
    ASSERT_EQ(scheduleStore.GetHolidays(holidays), kSuccess);
    ASSERT_EQ(holidays.size(), 2u);
    EXPECT_EQ(holidays[0].Name, "Another");
    ASSERT_EQ(scheduleStore.GetHolidays(holidays, deadbolt), kSuccess);
    EXPECT_EQ(holidays.size(), 2u);

    std::int32_t affected = 0;
    // Deletes the links to doors whose type does not take this holiday's mode, counts them in
    // affected, and leaves other holidays' links alone.
    ASSERT_EQ(scheduleStore.VerifyHolidayDoorAssignments(lockout.Number, affected), kSuccess);
    EXPECT_EQ(affected, 1);  // deadbolts take no holidays; Tarnex locks take lockouts
    ASSERT_EQ(scheduleStore.GetHolidays(holidays, deadbolt), kSuccess);
    ASSERT_EQ(holidays.size(), 1u);
    EXPECT_EQ(holidays[0].Name, "Another");
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM DoorALM WHERE EventNumber = " + std::to_string(lockout.Number)),
        2);
}

}  // namespace
}  // namespace tessera

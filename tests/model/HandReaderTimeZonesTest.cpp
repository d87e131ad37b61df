/*
 * Tests UpdateTimeZoneTable, which builds a reader's HandReaderTimeTable from the door's
 * auto-unlocks and holidays and the facility's time zones. The fixture saves each record with its
 * program string and attaches it to one door. When any step fails, a single dialog names the
 * reader and gives one line per failed step.
 */
#include "model/HandReaderTimeZones.h"
#include "store/ScheduleStrings.h"
#include "store/StoreFixture.h"

namespace tessera {
namespace {

class HandReaderTimeZonesTest : public test::StoreFixture {
protected:
    // Day zero of the OLE calendar, so these values carry only a time of day.
    OleDate Time(int hour, int minute) { return ToOleDate({1899, 12, 30, hour, minute, 0}); }

    void AddAutoUnlock(const std::string& name, OleDate start, OleDate end,
                       const std::string& days) {
        AutoUnlockRecord autoUnlock{0, name, start, end, days, ""};
        // The program string is derived from the same start, end and days that are stored on the
        // record.
        MakeAutoProgString(start, end, days, autoUnlock.ProgString);
        ASSERT_EQ(scheduleStore.SaveAutoUnlock(autoUnlock), kSuccess);
        ASSERT_EQ(scheduleStore.AddAutoUnlockToDoor(door, autoUnlock.Number, name), kSuccess);
    }
    void AddHoliday(const std::string& name, OleDate start, OleDate end, std::int32_t mode) {
        HolidayRecord holiday{0, name, start, end, "", mode};
        MakeHolidayProgString(start, end, mode, holiday.ProgString);
        ASSERT_EQ(scheduleStore.SaveHoliday(holiday), kSuccess);
        ASSERT_EQ(scheduleStore.AddHolidayToDoor(door, holiday.Number, name), kSuccess);
    }

    std::int32_t door = AddDoor("Lab", 3);
};

TEST_F(HandReaderTimeZonesTest, TheDoorsCalendarAndTheFacilitysTimeZones) {
    ASSERT_EQ(scheduleStore.SaveTimeZone(2, "Day Shift", Time(8, 0), Time(17, 0), "0111110"),
              kSuccess);
    AddAutoUnlock("Office Hours", Time(8, 0), Time(17, 30), "0111110");
    AddHoliday("Christmas", ToOleDate({2026, 12, 25, 0, 0, 0}), ToOleDate({2026, 12, 27, 0, 0, 0}),
               kHolidayLockout);
    // A mode the reader does not take stays out of its calendar.
    AddHoliday("Picnic", ToOleDate({2026, 7, 4, 0, 0, 0}), ToOleDate({2026, 7, 5, 0, 0, 0}),
               kHolidayPassage);

    // "12" is the reader's name as it appears in the error text.
    const auto table = UpdateTimeZoneTable(connection, door, "12", ui);

    ASSERT_TRUE(table);
    HandReaderTimeTable expected;
    // 8:00 to 17:30 becomes units 80 to 175 (1050 minutes / 6) on days mask 0x3E, in the
    // auto-unlock slot.
    expected.Slots[kAutoUnlockSlot][0] = {80, 175, 0x3E};
    // Slot 1 spans the whole day on all seven days, although no record was saved for it.
    expected.Slots[1][0] = {0, 239, 0x7F};
    // Time zone number 2 lands in slot 2: 8:00 to 17:00 becomes units 80 to 170.
    expected.Slots[2][0] = {80, 170, 0x3E};
    // December 25 to midnight of the 27th marks zero-based days 24 and 25. The passage-mode picnic
    // leaves July unmarked.
    expected.Holidays[11][24] = kHolidayLockout;
    expected.Holidays[11][25] = kHolidayLockout;
    EXPECT_EQ(*table, expected);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(HandReaderTimeZonesTest, AFifthIntervalInASlotIsReportedWithTheReader) {
    for (int hour = 1; hour <= 5; ++hour) {
        AddAutoUnlock("Unlock " + std::to_string(hour), Time(hour, 0), Time(hour, 30), "1111111");
    }

    // Five all-day-mask intervals overflow a slot's four places, so the auto-unlock step fails.
    EXPECT_FALSE(UpdateTimeZoneTable(connection, door, "12", ui));

    const std::vector<ScriptedUi::Shown> expected{
        {"Error Updating Reader",
         "The following Error(s) occured while updating reader 12\r\n"
         "Error adding AutoUnlocks to Time Zone table"}};
    // Only the auto-unlock line appears, so the holiday and time-zone steps still succeeded.
    EXPECT_EQ(ui.shown(), expected);
}

TEST_F(HandReaderTimeZonesTest, EveryFailedStepHasItsLine) {
    // With the connection closed, all three steps fail, and their lines are joined by CRLF in step
    // order.
    connection.CloseConnection();

    EXPECT_FALSE(UpdateTimeZoneTable(connection, door, "7", ui));

    const std::vector<ScriptedUi::Shown> expected{
        {"Error Updating Reader",
         "The following Error(s) occured while updating reader 7\r\n"
         "Error adding AutoUnlocks to Time Zone table\r\n"
         "Error adding Holidays to Time Zone table\r\n"
         "Error adding Time Zones  to Time Zone table"}};
    // The text is compared character for character, spacing included.
    EXPECT_EQ(ui.shown(), expected);
}

}  // namespace
}  // namespace tessera

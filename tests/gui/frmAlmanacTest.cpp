/*
 * Tests the schedule window, with its time zones, holidays, auto-unlocks and door calendars, by
 * typing into its fields, clicking its buttons and then reading the database back through the
 * stores or SQL counts. The fixture opens a facility for each test but builds the window only when
 * Open is called, so a test first seeds rows with the helpers and then opens a window that loads
 * them. Rows in the table views are found by the text of their first column, and the last message
 * the scripted UI recorded shows which rule refused a save. Several tests fix the locale first,
 * because times are parsed and shown in its form.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

#include "GuiFixture.h"
#include "gui/QtDates.h"
#include "gui/frmAlmanac.h"
#include "model/ScheduleRules.h"
#include "store/CredentialStore.h"
#include "store/DoorStore.h"
#include "store/PeopleStore.h"
#include "store/ScheduleStore.h"

namespace tessera {
namespace {

using gui::frmAlmanac;

class frmAlmanacTest : public test::WindowFixture<frmAlmanac> {
protected:
    // Every test starts with an open facility, before any seeding.
    frmAlmanacTest() { OpenFacility(); }

    // Builds a new window over the current database; calling it again, as the locale loop does,
    // replaces the previous window and destroys it.
    void Open() {
        window = std::make_unique<frmAlmanac>(facility, connection, ui, nullptr);
        window->show();
    }
    // Replaces a field's text through the shared TypeOver helper, for any widget found by object
    // name.
    void Type(const char* field, const QString& text) {
        test::TypeOver(Find<QWidget>(field), text);
    }
    // Reads the Qt text property, so it serves line edits and time or date edits alike; a widget
    // without that property yields an empty string.
    std::string Shown(const char* field) {
        return Find<QWidget>(field)->property("text").toString().toStdString();
    }
    // Formats a stored time in 24-hour HH:mm, dropping seconds, so stored values compare the same
    // whatever the locale.
    static std::string Hhmm(OleDate time) {
        return gui::ToQTime(time).toString("HH:mm").toStdString();
    }
    // Selects the first row whose column 0 text matches; if none does, the test is marked failed
    // but keeps running with the earlier selection.
    void SelectRow(const char* table, const QString& firstCell) {
        QTableView* view = Find<QTableView>(table);
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            if (view->model()->index(row, 0).data().toString() == firstCell) {
                view->selectRow(row);
                return;
            }
        }
        ADD_FAILURE() << "no row " << firstCell.toStdString();
    }
    // Returns the given column of the first row whose column 0 matches, or an empty string when no
    // row does.
    QString Listed(const char* table, const QString& firstCell, int column) {
        const QAbstractItemModel* rows = Find<QTableView>(table)->model();
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->index(row, 0).data().toString() == firstCell)
                return rows->index(row, column).data().toString();
        }
        return {};
    }
    // Saves a device row straight through DoorStore, without the door save rules, and returns the
    // ID the store assigned.
    std::int32_t AddDoor(const std::string& name, std::int32_t type) {
        DeviceRecord door;
        door.Name = name;
        door.DevType = type;
        EXPECT_EQ(DoorStore(connection).SaveDevice(door), kSuccess);
        return door.ID;
    }
    // An access row needs a credential and a credential needs an owning person, so both are saved
    // and the credential's ID is returned.
    std::int32_t AddCredential() {
        PersonRecord person;
        person.LastName = "Doe";
        person.FirstName = "Jane";
        EXPECT_EQ(PeopleStore(connection).SavePerson(person), kSuccess);
        CredentialRecord credential;
        credential.OwnerId = person.ID;
        credential.cType = 1;
        credential.cFunction = 1;
        credential.Value = "4821";
        EXPECT_EQ(CredentialStore(connection).SaveCredential(credential), kSuccess);
        return credential.ID;
    }
    // Saves a holiday in 2027 from the given day to the next through the same rules the window
    // uses; the ASSERT returns only from this helper, not from the test.
    void AddHoliday(const std::string& name, int month, int day, std::int32_t mode = 2) {
        HolidayRecord holiday{
            0, name, ToOleDate(2027, month, day), ToOleDate(2027, month, day + 1), "", mode};
        ASSERT_EQ(SaveHolidayWithRules(holiday, connection, ui), kSuccess);
    }
    void CheckAll(QListWidget* list) {
        for (int row = 0; row < list->count(); ++row) list->item(row)->setCheckState(Qt::Checked);
    }
    // The most recent message; callers must first have made the window show one, because back() on
    // an empty list is undefined.
    ScriptedUi::Shown Last() const { return ui.shown().back(); }
};

TEST_F(frmAlmanacTest, EditingTheDefaultTimeZoneIsRefused) {
    Open();
    // The window treats zone 1 as the default zone.
    SelectRow("tblTimeZones", "1");
    Type("txtTimeZoneName", "Mine");
    Click("cmdSaveTimeZone");
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Time Zone Error",
                                         "Select another Time Zone Editing\\Deleting Default "
                                         "Time Zone is Not Allowed"}));
    // The refused edit left no zone named Mine.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TimeZones WHERE TimeZoneName = 'Mine'"), 0);
}

TEST_F(frmAlmanacTest, DeletingATimeZoneTakesItOutOfTheRightsAndMarksTheDoors) {
    // 06:00 on the OLE zero date, so the value is only a time of day; adding 0.5 days gives 18:00,
    // so zone 3 runs from 18:00 to 06:00.
    const OleDate morning = ToOleDate({1899, 12, 30, 6, 0, 0});
    ASSERT_EQ(
        SaveTimeZoneWithRules({3, "Nights", morning + 0.5, morning, "0111110"}, connection, ui),
        kSuccess);
    const std::int32_t door = AddDoor("Front", 1);
    // Links the door and a credential through an access row whose TZInfo the delete is expected to
    // rewrite.
    connection.Database().exec("INSERT INTO Access (DoorNumber, CredNumber, TZInfo) VALUES (" +
                               std::to_string(door) + ", " + std::to_string(AddCredential()) +
                               ", '00100000')");
    // Programmed starts at -1 so that the later check for 0 shows the delete reset it.
    connection.Database().exec(
        "UPDATE Door SET LastModified = 1, LastProgrammed = 2, Programmed = -1");
    Open();
    SelectRow("tblTimeZones", "3");
    // Queued before the click so the delete confirmation is answered Yes.
    ui.QueueAnswer(Answer::Yes);
    Click("cmdDeleteTimeZone");
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Delete Time Zone",
                                         "Are you sure you want to Delete this time zone?"}));
    // The access row's TZInfo has been rewritten and the door's Programmed flag cleared.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access WHERE TZInfo = '10000000'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE Programmed = 0"), 1);
    // After the delete, the form shows the zone as Undefined.
    EXPECT_EQ(Find<QLineEdit>("txtTimeZoneName")->text(), "Undefined");
}

// Times are typed whole, in the locale's form or in 24 hours, and kept as typed.
TEST_F(frmAlmanacTest, TheTimesTypedIntoATimeZoneAreTheTimesStored) {
    struct Case {
        const char* locale;
        const char* start;
        const char* end;
        const char* shownEnd;
    };
    // Every case stores 07:00 to 19:00; only the typed form and the locale's display of the end
    // differ, e.g. en_US shows 19:00 as 7:00 PM while de_DE and en_GB show 19:00.
    const Case cases[] = {
        {"en_US", "07:00", "19:00", "7:00 PM"},
        {"en_US", "7:00 am", "7:00 PM", "7:00 PM"},
        {"de_DE", "07:00", "19:00", "19:00"},
        {"en_GB", "7:00", "7:00 pm", "19:00"},
    };
    for (const Case& c : cases) {
        // Set before Open, so the new window parses and shows times in this locale.
        const test::ScopedLocale locale(c.locale);
        Open();
        SelectRow("tblTimeZones", "2");
        Type("txtTimeZoneName", "Day shift");
        Type("tmTimeZoneStart", c.start);
        Type("tmTimeZoneEnd", c.end);
        Find<QCheckBox>("chkTimeZoneMonday")->setChecked(true);
        Click("cmdSaveTimeZone");
        TimeZoneRecord zone;
        EXPECT_EQ(ScheduleStore(connection).GetTimeZone(2, zone), kSuccess);
        // Stored times are compared in 24-hour form, whatever the locale.
        EXPECT_EQ(Hhmm(zone.StartTime), "07:00") << c.locale << " " << c.start;
        EXPECT_EQ(Hhmm(zone.EndTime), "19:00") << c.locale << " " << c.end;
        EXPECT_EQ(Shown("tmTimeZoneEnd"), c.shownEnd) << c.locale;
        EXPECT_EQ(Listed("tblTimeZones", "2", 3), c.shownEnd) << c.locale;  // the list as the field
    }
}

// The fields show hours and minutes; a time left as shown keeps its seconds.
TEST_F(frmAlmanacTest, ATimeLeftAsItIsKeepsItsSeconds) {
    // 23:59:59 on the OLE zero date; half of it falls between whole minutes, so it cannot be typed
    // into an HH:mm field.
    const OleDate lastSecond = ToOleDate({1899, 12, 30, 23, 59, 59});
    ASSERT_EQ(
        SaveTimeZoneWithRules({3, "Nights", lastSecond / 2, lastSecond, "0111110"}, connection, ui),
        kSuccess);
    Open();
    SelectRow("tblTimeZones", "3");
    // Only the name changes; the time fields are left as they were loaded.
    Type("txtTimeZoneName", "Late");
    Click("cmdSaveTimeZone");
    TimeZoneRecord zone;
    EXPECT_EQ(ScheduleStore(connection).GetTimeZone(3, zone), kSuccess);
    EXPECT_EQ(zone.Name, "Late");
    // Exact equality shows that untouched fields keep the stored value, seconds included, rather
    // than being rebuilt from the hours and minutes shown.
    EXPECT_EQ(zone.StartTime, lastSecond / 2);
    EXPECT_EQ(zone.EndTime, lastSecond);
}

TEST_F(frmAlmanacTest, ATimeThatCannotBeReadIsRefusedWithTheFormItTakes) {
    const test::ScopedLocale locale("en_US");
    Open();
    SelectRow("tblTimeZones", "2");
    Type("txtTimeZoneName", "Day shift");
    Type("tmTimeZoneStart", "7:00");
    // 25 is not an hour, so the end cannot be read in either form.
    Type("tmTimeZoneEnd", "25:00");
    Find<QCheckBox>("chkTimeZoneMonday")->setChecked(true);
    Click("cmdSaveTimeZone");
    // Guards Last, which needs at least one recorded message.
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Data Entry Error",
                                         "End cannot be read. Type a time such as 7:00 PM or "
                                         "19:00."}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TimeZones WHERE TimeZoneName = 'Day shift'"), 0);
    // The refused text stays in the field and focus moves to it, so the user can correct it there.
    EXPECT_EQ(Shown("tmTimeZoneEnd"), "25:00");
    EXPECT_EQ(window->focusWidget(), Find<QWidget>("tmTimeZoneEnd"));
}

TEST_F(frmAlmanacTest, AHolidayTakesItsStartAndEndAsTyped) {
    const test::ScopedLocale locale("en_US");
    Open();
    Click("cmdNewHoliday");
    Type("txtHolidayName", "Christmas");
    // Start in the en_US date and 12-hour form, end in ISO form with 24-hour time; both are
    // accepted.
    Type("dtHolidayStart", "12/24/2027 7:00 PM");
    Type("dtHolidayEnd", "2027-12-26 07:30");
    Click("cmdSaveHoliday");
    std::vector<HolidayRecord> holidays;
    EXPECT_EQ(ScheduleStore(connection).GetHolidays(holidays), kSuccess);
    ASSERT_EQ(holidays.size(), 1u);
    EXPECT_EQ(gui::ToQDateTime(holidays[0].StartDateTime),
              QDateTime(QDate(2027, 12, 24), QTime(19, 0)));
    EXPECT_EQ(gui::ToQDateTime(holidays[0].EndDateTime),
              QDateTime(QDate(2027, 12, 26), QTime(7, 30)));
    // The end is shown back in the locale's form.
    EXPECT_EQ(Shown("dtHolidayEnd"), "12/26/2027 7:30 AM");
}

TEST_F(frmAlmanacTest, AHolidayOverlappingAnotherIsRefusedNamingTheOther) {
    // An existing holiday from 25 to 26 December 2027.
    AddHoliday("Christmas", 12, 25);
    Open();
    Click("cmdNewHoliday");
    Type("txtHolidayName", "Week Off");
    // 24 to 31 December covers Christmas, so this save is refused.
    Type("dtHolidayStart", "2027-12-24");
    Type("dtHolidayEnd", "2027-12-31");
    Click("cmdSaveHoliday");
    EXPECT_EQ(Last(),
              (ScriptedUi::Shown{"Overlap Found", "New holiday overlaps with\r\nChristmas"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Holiday"), 1);
    // The typed name survives the refusal.
    EXPECT_EQ(Find<QLineEdit>("txtHolidayName")->text(), "Week Off");
}

TEST_F(frmAlmanacTest, AnAutoUnlockOverMidnightIsRefused) {
    Open();
    Click("cmdNewAutoUnlock");
    Type("txtAutoUnlockName", "Night");
    // The end, 6:00, is earlier than the start, 22:00, which the window reads as crossing midnight
    // and refuses.
    Type("tmAutoUnlockStart", "22:00");
    Type("tmAutoUnlockEnd", "6:00");
    Click("cmdSaveAutoUnlock");
    EXPECT_EQ(Last().text,
              "AutoUnlocks cannot span midnight, if this is desired create two AutoUnlocks, one up "
              "until 11:59 and a second starting at 12:00");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM AutoUnlocks"), 0);
}

TEST_F(frmAlmanacTest, ADoorCalendarHoldsNoMoreHolidaysThanItsLock) {
    const std::int32_t door = AddDoor("Front", 1);
    // 17 holidays, on 1 to 17 March, one more than the message says this door type allows.
    for (int day = 1; day <= 17; ++day) AddHoliday("Day " + std::to_string(day), 3, day);
    Open();
    QListWidget* holidays = Find<QListWidget>("lstDoorHolidays");
    ASSERT_EQ(holidays->count(), 17);
    // With every holiday checked, the save is refused and nothing reaches DoorALM.
    CheckAll(holidays);
    Click("cmdSaveCalendar");
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Invalid ALM Selection",
                                         "Too many Holidays or AutoUnlocks have been selected.  "
                                         "There are 16 Holidays and 8 AutoUnlocks allowed with "
                                         "this type of device"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DoorALM"), 0);

    // Unchecking one leaves 16, exactly the limit, so the next save stores 16 rows for the door
    // and sets its Programmed flag to 0.
    holidays->item(0)->setCheckState(Qt::Unchecked);
    Click("cmdSaveCalendar");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DoorALM WHERE DoorNumber = " + std::to_string(door)), 16);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE Programmed = 0"), 1);
}

TEST_F(frmAlmanacTest, ALockTypeWithoutHolidayModesIsOfferedNoHolidays) {
    AddDoor("Back", 8);  // a deadbolt
    AddDoor("Front", 1);
    AddHoliday("New Year", 1, 1);
    Open();
    auto* doors = Find<QComboBox>("cboDoor");
    // Entries are matched by how they start, so any text after the door name does not matter.
    doors->setCurrentIndex(doors->findText("Back", Qt::MatchStartsWith));
    // The deadbolt's list is empty even though a holiday exists; the other door offers that
    // holiday.
    EXPECT_EQ(Find<QListWidget>("lstDoorHolidays")->count(), 0);
    doors->setCurrentIndex(doors->findText("Front", Qt::MatchStartsWith));
    EXPECT_EQ(Find<QListWidget>("lstDoorHolidays")->count(), 1);
}

// A save reads the list again; its columns still reach across the whole table, as before.
TEST_F(frmAlmanacTest, EveryListStillFillsItsPageAfterASave) {
    AddHoliday("New Year", 1, 1);
    AddDoor("Front", 1);
    Open();
    const struct {
        const char* page;
        const char* table;
        const char* nameField;
        const char* save;
    } pages[]{{"pageTimeZones", "tblTimeZones", "txtTimeZoneName", "cmdSaveTimeZone"},
              {"pageHolidays", "tblHolidays", "txtHolidayName", "cmdSaveHoliday"},
              {"pageAutoUnlocks", "tblAutoUnlocks", "txtAutoUnlockName", "cmdSaveAutoUnlock"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        // Each page is made current and laid out before its table is measured.
        Find<QTabWidget>("tabAlmanac")->setCurrentWidget(Find<QWidget>(page.page));
        QTableView* table = Find<QTableView>(page.table);
        QApplication::processEvents();
        const QRect before = table->geometry();
        // Selects the last row so the save edits an existing row.
        table->selectRow(table->model()->rowCount() - 1);
        Type(page.nameField, "Mornings");
        Click(page.save);
        QApplication::processEvents();
        // The save reloads the rows; the table must keep its place, and its header must still span
        // the whole viewport.
        EXPECT_EQ(table->geometry(), before);
        EXPECT_GE(table->horizontalHeader()->length(), table->viewport()->width());
    }
    Find<QTabWidget>("tabAlmanac")->setCurrentWidget(Find<QWidget>("pageDoorCalendar"));
    QApplication::processEvents();
    auto* holidays = Find<QListWidget>("lstDoorHolidays");
    const QRect before = holidays->geometry();
    // Checking the one listed holiday and saving must neither move nor resize the list.
    CheckAll(holidays);
    Click("cmdSaveCalendar");
    QApplication::processEvents();
    EXPECT_EQ(holidays->geometry(), before);
}

}  // namespace
}  // namespace tessera

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <memory>

#include "GuiFixture.h"
#include "gui/QtDates.h"
#include "gui/frmAlmanac.h"
#include "model/ScheduleRules.h"

namespace tessera {
namespace {

using gui::frmAlmanac;

class frmAlmanacTest : public test::GuiFixture {
protected:
    frmAlmanacTest() { OpenFacility(); }

    void Open() {
        window = std::make_unique<frmAlmanac>(facility, connection, ui, nullptr);
        window->show();
    }
    template <typename W>
    W* Find(const char* name) {
        W* widget = window->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    void Type(const char* field, const QString& text) {
        Find<QLineEdit>(field)->selectAll();
        QTest::keyClicks(Find<QLineEdit>(field), text);
    }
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
    std::int32_t AddDoor(const std::string& name, std::int32_t type) {
        DeviceRecord door;
        door.Name = name;
        door.DevType = type;
        EXPECT_EQ(connection.SaveDevice(door), kSuccess);
        return door.ID;
    }
    std::int32_t AddCredential() {
        PersonRecord person;
        person.LastName = "Doe";
        person.FirstName = "Jane";
        EXPECT_EQ(connection.SavePerson(person), kSuccess);
        CredentialRecord credential;
        credential.OwnerId = person.UserNumber;
        credential.cType = 1;
        credential.cFunction = 1;
        credential.Value = "4821";
        EXPECT_EQ(connection.SaveCredential(credential), kSuccess);
        return credential.ID;
    }
    void AddHoliday(const std::string& name, int month, int day, std::int32_t mode = 2) {
        HolidayRecord holiday{
            0, name, ToOleDate(2027, month, day), ToOleDate(2027, month, day + 1), "", mode};
        ASSERT_EQ(SaveHolidayWithRules(holiday, connection, ui), kSuccess);
    }
    void CheckAll(QListWidget* list) {
        for (int row = 0; row < list->count(); ++row) list->item(row)->setCheckState(Qt::Checked);
    }
    ScriptedUi::Shown Last() const { return ui.shown().back(); }

    std::unique_ptr<frmAlmanac> window;
};

TEST_F(frmAlmanacTest, EditingTheDefaultTimeZoneIsRefused) {
    Open();
    SelectRow("tblTimeZones", "1");
    Type("txtTimeZoneName", "Mine");
    Click("cmdSaveTimeZone");
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Time Zone Error",
                                         "Select another Time Zone Editing\\Deleting Default "
                                         "Time Zone is Not Allowed"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TimeZones WHERE TimeZoneName = 'Mine'"), 0);
}

TEST_F(frmAlmanacTest, DeletingATimeZoneTakesItOutOfTheRightsAndMarksTheDoors) {
    const OleDate morning = ToOleDate({1899, 12, 30, 6, 0, 0});
    ASSERT_EQ(
        SaveTimeZoneWithRules({3, "Nights", morning + 0.5, morning, "0111110"}, connection, ui),
        kSuccess);
    const std::int32_t door = AddDoor("Front", 1);
    connection.Database().exec("INSERT INTO Access (DoorNumber, CredNumber, TZInfo) VALUES (" +
                               std::to_string(door) + ", " + std::to_string(AddCredential()) +
                               ", '00100000')");
    connection.Database().exec(
        "UPDATE Door SET LastModified = 1, LastProgrammed = 2, Programmed = -1");
    Open();
    SelectRow("tblTimeZones", "3");
    ui.QueueAnswer(Answer::Yes);
    Click("cmdDeleteTimeZone");
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Delete Time Zone",
                                         "Are you sure you want to Delete this time zone?"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access WHERE TZInfo = '10000000'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE Programmed = 0"), 1);
    EXPECT_EQ(Find<QLineEdit>("txtTimeZoneName")->text(), "Undefined");
}

TEST_F(frmAlmanacTest, AHolidayOverlappingAnotherIsRefusedNamingTheOther) {
    AddHoliday("Christmas", 12, 25);
    Open();
    Click("cmdNewHoliday");
    Type("txtHolidayName", "Week Off");
    Find<QDateTimeEdit>("dtHolidayStart")->setDateTime(QDateTime(QDate(2027, 12, 24), QTime()));
    Find<QDateTimeEdit>("dtHolidayEnd")->setDateTime(QDateTime(QDate(2027, 12, 31), QTime()));
    Click("cmdSaveHoliday");
    EXPECT_EQ(Last(),
              (ScriptedUi::Shown{"Overlap Found", "New holiday overlaps with\r\nChristmas"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Holiday"), 1);
    EXPECT_EQ(Find<QLineEdit>("txtHolidayName")->text(), "Week Off");
}

TEST_F(frmAlmanacTest, AnAutoUnlockOverMidnightIsRefused) {
    Open();
    Click("cmdNewAutoUnlock");
    Type("txtAutoUnlockName", "Night");
    Find<QTimeEdit>("tmAutoUnlockStart")->setTime(QTime(22, 0));
    Find<QTimeEdit>("tmAutoUnlockEnd")->setTime(QTime(6, 0));
    Click("cmdSaveAutoUnlock");
    EXPECT_EQ(Last().text,
              "AutoUnlocks cannot span midnight, if this is desired create two AutoUnlocks, one up "
              "until 11:59 and a second starting at 12:00");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM AutoUnlocks"), 0);
}

TEST_F(frmAlmanacTest, ADoorCalendarHoldsNoMoreHolidaysThanItsLock) {
    const std::int32_t door = AddDoor("Front", 1);
    for (int day = 1; day <= 17; ++day) AddHoliday("Day " + std::to_string(day), 3, day);
    Open();
    QListWidget* holidays = Find<QListWidget>("lstDoorHolidays");
    ASSERT_EQ(holidays->count(), 17);
    CheckAll(holidays);
    Click("cmdSaveCalendar");
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Invalid ALM Selection",
                                         "Too many Holidays or AutoUnlocks have been selected.  "
                                         "There are 16 Holidays and 8 AutoUnlocks allowed with "
                                         "this type of device"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DoorALM"), 0);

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
    doors->setCurrentIndex(doors->findText("Back", Qt::MatchStartsWith));
    EXPECT_EQ(Find<QListWidget>("lstDoorHolidays")->count(), 0);
    doors->setCurrentIndex(doors->findText("Front", Qt::MatchStartsWith));
    EXPECT_EQ(Find<QListWidget>("lstDoorHolidays")->count(), 1);
}

}  // namespace
}  // namespace tessera

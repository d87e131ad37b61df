/*
 * Tests that the door calendar page asks before leaving a door whose holiday ticks are not saved,
 * over a facility with two doors and one stored holiday. The fixture chooses Front and ticks that
 * holiday without saving it. Each test then moves the door list to Back and gives the scripted
 * question a queued answer of Cancel, Yes or No. Linked counts DoorALM rows to show whether the
 * answer stored the tick, and AllAnswersUsed checks that every queued answer was taken.
 */
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "GuiFixture.h"
#include "gui/DoorCalendarPage.h"
#include "model/ScheduleRules.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

// Ticks made on one door are asked about before another door or a close would lose them.
class DoorCalendarPageTest : public test::GuiFixture {
protected:
    DoorCalendarPageTest() {
        OpenFacility();
        for (const char* name : {"Front", "Back"}) {
            DeviceRecord door;
            door.Name = name;
            door.DevType = 1;
            EXPECT_EQ(DoorStore(connection).SaveDevice(door), kSuccess);
        }
        HolidayRecord holiday{0, "New Year", ToOleDate(2027, 1, 1), ToOleDate(2027, 1, 2), "", 2};
        EXPECT_EQ(SaveHolidayWithRules(holiday, connection, ui), kSuccess);
        page = std::make_unique<gui::DoorCalendarPage>(facility, connection, ui);
        doors = page->findChild<QComboBox*>("cboDoor");
        holidays = page->findChild<QListWidget*>("lstDoorHolidays");
        // Doors are matched by the start of their text because a combo entry may carry more than
        // the door's name.
        doors->setCurrentIndex(doors->findText("Front", Qt::MatchStartsWith));
        holidays->item(0)->setCheckState(Qt::Checked);
    }
    void ChooseBack() { doors->setCurrentIndex(doors->findText("Back", Qt::MatchStartsWith)); }
    std::int64_t Linked() { return Count("SELECT COUNT(*) FROM DoorALM"); }

    std::unique_ptr<gui::DoorCalendarPage> page;
    QComboBox* doors = nullptr;
    QListWidget* holidays = nullptr;
};

TEST_F(DoorCalendarPageTest, ChoosingAnotherDoorAsksAboutTicksNotSaved) {
    const ScriptedUi::Shown asked{"Door Calendar",
                                  "The holidays and auto-unlocks ticked for Front are not saved. "
                                  "Save them?"};
    // Cancel keeps Front chosen with its tick still in place, after the question has been shown.
    ui.QueueAnswer(Answer::Cancel);
    ChooseBack();
    EXPECT_TRUE(doors->currentText().startsWith("Front"));
    EXPECT_EQ(holidays->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(ui.shown().back(), asked);

    // Yes stores Front's tick as one DoorALM row before the list moves to Back, so the page then
    // holds no change.
    ui.QueueAnswer(Answer::Yes);
    ChooseBack();
    EXPECT_TRUE(doors->currentText().startsWith("Back"));
    EXPECT_EQ(Linked(), 1);
    EXPECT_FALSE(page->Changed());
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(DoorCalendarPageTest, DiscardLeavesTheDoorAsStored) {
    // No drops the tick, so nothing is stored. Going back to Front shows the holiday unticked.
    // Back had nothing ticked, so only one question is ever shown.
    ui.QueueAnswer(Answer::No);
    ChooseBack();
    EXPECT_EQ(Linked(), 0);
    doors->setCurrentIndex(doors->findText("Front", Qt::MatchStartsWith));
    EXPECT_EQ(holidays->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

}  // namespace
}  // namespace tessera

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "SessionFixture.h"
#include "gui/frmMain.h"

namespace tessera::gui {
namespace {

class MainTilesTest : public test::SessionFixture {
protected:
    void AddDoorsToProgram(int count) {
        for (int number = 1; number <= count; ++number)
            AddDoorToProgram("Door " + std::to_string(number));
    }
};

// The reminder of doors to program shows on one line under its tile, and the six tiles stay
// one width, at the first size, at a usual one and at the smallest.
TEST_F(MainTilesTest, TheGenerateCaptionKeepsOneLineAndTheTilesOneWidth) {
    AddDoorsToProgram(12);
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    main.show();
    auto* caption = main.findChild<QLabel*>("lblGenerate");
    ASSERT_TRUE(caption->text().contains("12 Doors Require Programming"))
        << caption->text().toStdString();
    const int oneLine = caption->fontMetrics().horizontalAdvance(caption->text());
    for (const QSize size : {main.size(), QSize(900, 600), QSize(1, 1)}) {
        main.resize(size);
        QApplication::processEvents();
        SCOPED_TRACE(std::to_string(main.width()) + " wide");
        EXPECT_GE(caption->contentsRect().width(), oneLine);
        const auto tiles = main.centralWidget()->findChildren<QToolButton*>();
        ASSERT_EQ(tiles.size(), 6);
        for (const QToolButton* tile : tiles)
            EXPECT_NEAR(tile->width(), tiles.front()->width(), 1)
                << tile->objectName().toStdString();
    }
}

// Alt and the letter its caption underlines clicks each tile, as a button's own letter would.
TEST_F(MainTilesTest, AltAndTheCaptionsLetterClicksTheTile) {
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const std::pair<MainCommand, Qt::Key> tiles[]{
        {MainCommand::Users, Qt::Key_U},        {MainCommand::Doors, Qt::Key_D},
        {MainCommand::AccessRights, Qt::Key_A}, {MainCommand::Almanac, Qt::Key_N},
        {MainCommand::Generate, Qt::Key_G},     {MainCommand::Ferry, Qt::Key_W}};
    for (const auto& [command, letter] : tiles) {
        QAction* action = main.Action(command);
        SCOPED_TRACE(action->text().toStdString());
        QObject::disconnect(action, nullptr, &main, nullptr);  // no window opens
        QSignalSpy clicked(action, &QAction::triggered);
        QTest::keyClick(&main, letter, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&clicked] { return clicked.count() == 1; }));
    }
}

}  // namespace
}  // namespace tessera::gui

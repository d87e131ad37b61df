/*
 * Tests QtUi, the Qt form of the program's user dialogs. Most tests arm a zero-delay QTimer that
 * fires once the box's modal loop is running. The timer inspects the active modal widget and then
 * closes it, so the blocking call can return. The cases cover file filter conversion, which window
 * owns a message, the default button of a destructive question, box widths under long titles, and
 * status text reaching the main window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "gui/QtUi.h"

namespace tessera::gui {
namespace {

TEST(QtUiTest, FileFiltersKeepEveryChoice) {
    // "|" separates description and pattern pairs, which become ";;"-separated Qt filters. A
    // description without parentheses gets its patterns appended with ";" turned into spaces, and
    // a filter with no "|" is kept as it is.
    EXPECT_EQ(QtFilter("Text files (*.txt)|*.txt|All Files (*.*)|*.*"),
              "Text files (*.txt);;All Files (*.*)");
    EXPECT_EQ(QtFilter("Text|*.txt;*.csv"), "Text (*.txt *.csv)");
    EXPECT_EQ(QtFilter("Backups (*.lld)"), "Backups (*.lld)");
}

TEST(QtUiTest, AMessageComesOverTheWindowThatRaisedIt) {
    QMainWindow main;
    main.show();
    QtUi ui(&main);
    QDialog dialog(&main);
    QWidget* owner = nullptr;
    // The outer timer runs inside dialog.exec(), so the dialog is the active window when Message
    // is called. The inner timer reads the box's parent and then accepts the box.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            owner = box->parentWidget();
            box->accept();
        });
        ui.Message("Saved", "Door");
        // Rejecting the dialog once the message returns ends exec().
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(owner, &dialog);
}

TEST(QtUiTest, AQuestionThatDestroysHasNoAsItsDefault) {
    QtUi ui;
    for (const auto& [buttons, expected] : {std::pair{Buttons::YesNo, QMessageBox::Yes},
                                            std::pair{Buttons::YesNoDestroys, QMessageBox::No}}) {
        QMessageBox::StandardButton standard = QMessageBox::NoButton;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            standard = box->standardButton(box->defaultButton());
            box->reject();
        });
        EXPECT_EQ(ui.MsgBox("Delete Lobby?", buttons, Icon::Question, "Delete"), Answer::No);
        EXPECT_EQ(standard, expected);
    }
}

TEST(QtUiTest, AShortMessageUnderALongTitleIsWideEnoughForTheTitle) {
    QtUi ui;
    const QString title = "Audits By Door/Date - No Audits Found For That Door";
    int width = 0;
    int titleWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        titleWidth = box->fontMetrics().horizontalAdvance(title);
        box->accept();
    });
    ui.Message("None", title.toStdString());
    // The 100 extra pixels leave room for the title bar's icon and buttons beside the title.
    EXPECT_GT(width, titleWidth + 100);
}

// Room beside the title for the title bar's icon and buttons, so no window manager cuts it.
TEST(QtUiTest, AnInputBoxIsWideEnoughForItsTitle) {
    QtUi ui;
    for (const char* title : {"Creating New Facility", "Renaming Facility",
                              "A Title Much Longer Than The Short Question Under It"}) {
        SCOPED_TRACE(title);
        int width = 0;
        int titleWidth = 0;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            width = box->width();
            titleWidth = box->fontMetrics().horizontalAdvance(title);
            // Closing the box cancels it, which InputBox reports as nullopt.
            box->close();
        });
        EXPECT_EQ(ui.InputBox("Name?", title, ""), std::nullopt);
        EXPECT_GT(width, titleWidth + 100);
    }
}

TEST(QtUiTest, StatusReachesTheMainWindowFromAnyWindowsUi) {
    QMainWindow main;
    main.show();
    QDialog dialog(&main);
    // The ui is given the dialog, yet the text is expected on the status bar of the main window
    // above it.
    QtUi ui(&dialog);
    ui.ShowStatus("Connected to Reader 3");
    EXPECT_EQ(main.statusBar()->currentMessage(), "Connected to Reader 3");
    // An empty status clears the message.
    ui.ShowStatus({});
    EXPECT_EQ(main.statusBar()->currentMessage(), "");
}

}  // namespace
}  // namespace tessera::gui

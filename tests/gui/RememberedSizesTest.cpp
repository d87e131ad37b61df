/*
 * Checks that six windows reopen at the size they were closed at, and that the people, doors and
 * access rights windows with no saved geometry first open at half the available screen or more,
 * but no larger than it. Each window comes from a factory lambda, so the same window can be built
 * twice in one test and its object name read before it is shown.
 */
#include <QDialog>
#include <QScreen>
#include <QSettings>
#include <functional>
#include <memory>

#include "GuiFixture.h"
#include "catalog/CredentialTypes.h"
#include "gui/frmAccessRights.h"
#include "gui/frmCredentialHistory.h"
#include "gui/frmDoors.h"
#include "gui/frmPeople.h"
#include "gui/frmPersonInfo.h"
#include "gui/frmStockList.h"

namespace tessera {
namespace {

class RememberedSizesTest : public test::GuiFixture {
protected:
    RememberedSizesTest() { OpenFacility(); }

    // The list windows, whose lists use the room they are given.
    std::vector<std::function<std::unique_ptr<QDialog>()>> ListWindows() {
        // The lambdas capture the fixture by reference and so must not outlive it; each call
        // builds a new window.
        return {
            [&] { return std::make_unique<gui::frmPeople>(facility, connection, ui); },
            [&] { return std::make_unique<gui::frmDoors>(facility, connection, ui); },
            [&] { return std::make_unique<gui::frmAccessRights>(facility, connection, ui); },
        };
    }
};

// A window the person resized opens again at that size.
TEST_F(RememberedSizesTest, TheListAndPersonWindowsOpenAtTheSizeLeft) {
    auto windows = ListWindows();
    windows.insert(
        windows.end(),
        {[&] { return std::make_unique<gui::frmStockList>(connection, ui, kCredCard); },
         [&] { return std::make_unique<gui::frmCredentialHistory>(connection, 0, "Doe, Jane"); },
         [&] { return std::make_unique<gui::frmPersonInfo>(connection, ui, 0); }});
    for (const auto& open : windows) {
        QSize left;
        {
            auto window = open();
            window->show();
            // Adds 37 by 23 so the left size differs from the opening size; done(Rejected) then
            // closes the window, and the inner scope destroys it before it is reopened.
            window->resize(window->size() + QSize(37, 23));
            left = window->size();
            window->done(QDialog::Rejected);
        }
        auto again = open();
        EXPECT_EQ(again->size(), left) << again->objectName().toStdString();
    }
}

// Before the person has sized them, the list windows use half the screen or more, within it.
TEST_F(RememberedSizesTest, TheListWindowsFirstOpenOnHalfTheScreenAtLeast) {
    for (const auto& open : ListWindows()) {
        // Removing the geometry key stored under the window's object name makes the next open use
        // its first size; the window built only to read the name is discarded at once.
        QSettings().remove(open()->objectName() + "/geometry");
        auto window = open();
        window->show();
        const QSize screen = window->screen()->availableGeometry().size();
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_GE(window->width(), screen.width() / 2);
        EXPECT_GE(window->height(), screen.height() / 2);
        EXPECT_LE(window->width(), screen.width());
        EXPECT_LE(window->height(), screen.height());
    }
}

}  // namespace
}  // namespace tessera

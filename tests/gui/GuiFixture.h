#pragma once
// An installed root for the windows' tests: settings, account store and, on request, an open
// facility database; the windows speak through a ScriptedUi.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "TestRoot.h"
#include "app/AccountStore.h"
#include "app/Installation.h"
#include "base/Facility.h"
#include "base/Settings.h"
#include "platform/ScriptedUi.h"
#include "store/DBConnection.h"
#include "store/Schema.h"

namespace tessera::test {

// Types into a field as a person does: everything in it selected, then key by key.
inline void TypeOver(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keySequence(field, QKeySequence::SelectAll);
    QTest::keyClicks(field, text);
}

// The locale of the windows made while it lives.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) { QLocale::setDefault(QLocale(name)); }
    ~ScopedLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

class GuiFixture : public ::testing::Test {
protected:
    GuiFixture() {
        Install(facility);
        EXPECT_TRUE(ReadSettings(facility, ui));
    }

    void OpenFacility() {
        facility.FacilityName = "Main Office";
        ASSERT_TRUE(
            CreateFacilityDatabase(facility.WorkingFacilityNameAndPath(), "Main Office", 3, clock));
        ASSERT_EQ(connection.OpenConnection(facility.WorkingFacilityNameAndPath()), kSuccess);
    }
    std::int64_t Count(const std::string& sql) {
        return connection.Database().execAndGet(sql).getInt64();
    }

    // Runs work on the modal window that the next exec() shows, so the test never hangs:
    // a window that is not of type W is rejected.
    template <typename W>
    static void OnNextModal(std::function<void(W&)> work) {
        QTimer::singleShot(0, [work] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            if (auto* window = qobject_cast<W*>(modal)) {
                work(*window);
            }
            if (modal->isVisible()) QMetaObject::invokeMethod(modal, "reject");
        });
    }

    TestRoot root;
    FixedClock clock{ToOleDate({2026, 12, 12, 10, 30, 0})};
    clsFacility facility{root.Paths(), clock};
    clsDBConnection connection{facility};
    ScriptedUi ui;
};

}  // namespace tessera::test

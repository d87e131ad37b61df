#pragma once
// An installed root for the windows' tests: settings, account store and, on request, an open
// facility database; the windows speak through a ScriptedUi.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "TestRoot.h"
#include "app/Installation.h"
#include "base/Facility.h"
#include "base/Settings.h"
#include "store/AccountStore.h"
#include "store/DBConnection.h"
#include "store/Schema.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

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

    // Runs work on the modal window that the next exec() shows, so the test never hangs: a
    // window that is not of type W is rejected. Polled rather than run at the next turn,
    // because a run on a worker thread keeps an event loop going before a window's exec().
    template <typename W>
    static void OnNextModal(std::function<void(W&)> work) {
        auto* poll = new QTimer;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        QObject::connect(poll, &QTimer::timeout, [poll, work, giveUp] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* window = qobject_cast<W*>(modal);
            if (!window && std::chrono::steady_clock::now() < giveUp) return;
            poll->stop();
            poll->deleteLater();
            ASSERT_NE(modal, nullptr);
            if (window) work(*window);
            if (modal->isVisible()) QMetaObject::invokeMethod(modal, "reject");
        });
        poll->start(0);
    }

    TestRoot root;
    FixedClock clock{ToOleDate({2026, 12, 12, 10, 30, 0})};
    clsFacility facility{root.Paths(), clock};
    clsDBConnection connection{facility};
    ScriptedUi ui;
};

// A fixture around one window, whose controls the tests find and click by name.
template <typename Window>
class WindowFixture : public GuiFixture {
protected:
    template <typename W>
    W* Find(const char* name) {
        W* widget = window->template findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

    std::unique_ptr<Window> window;
};

}  // namespace tessera::test

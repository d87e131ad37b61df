/*
 * Checks typed dates and times under several Qt locales. ReadTypedDateTime turns text into an
 * OleDate or refuses it, ShownDateTime formats an OleDate in the locale's own form, and
 * TypedDateTimeExamples gives the hint text listing that form and its alternative. Read values are
 * compared with ToOleDate of the expected CivilDateTime. The second test also checks that shown
 * text reads back to a value that shows the same way.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include "gui/TypedDateTime.h"

namespace tessera::gui {
namespace {

// One table row: the locale name handed to QLocale, the kind of value expected, the text as typed,
// and the expected result.
struct ReadCase {
    const char* locale;
    DateTimeKind kind;
    const char* typed;
    std::optional<CivilDateTime> read;  // nullopt: refused
};

CivilDateTime Day(int year, int month, int day) { return {year, month, day, 0, 0, 0}; }
// A time alone is expected on 30 December 1899, day zero of OLE dates, so its value is only the
// fraction of a day.
CivilDateTime At(int hour, int minute) { return {1899, 12, 30, hour, minute, 0}; }

TEST(TypedDateTimeTest, WhatIsTypedIsReadOrRefused) {
    using enum DateTimeKind;
    // The same slashed text "1/5/2026" gives January 5 in en_US but May 1 in en_GB, and the
    // year-first ISO form is read in every locale tried. A DateTime with no time reads as
    // midnight, and "12:00 AM" is hour 0.
    const ReadCase cases[] = {
        {"en_US", Date, "12/31/2026", Day(2026, 12, 31)},
        {"en_US", Date, "2026-12-31", Day(2026, 12, 31)},
        {"en_US", Date, " 1/5/2026 ", Day(2026, 1, 5)},
        {"en_US", Date, "01/05/2026", Day(2026, 1, 5)},
        {"en_US", Date, "31/12/2026", std::nullopt},
        {"en_US", Date, "12/31/26", std::nullopt},  // a two-digit year could be 1926 or 2026
        {"en_US", Date, "2/30/2026", std::nullopt},
        {"en_US", Date, "12/31/2026x", std::nullopt},
        {"en_US", Date, "", std::nullopt},
        {"en_GB", Date, "31/12/2026", Day(2026, 12, 31)},
        {"en_GB", Date, "1/5/2026", Day(2026, 5, 1)},
        {"de_DE", Date, "31.12.2026", Day(2026, 12, 31)},
        {"de_DE", Date, "2026-12-31", Day(2026, 12, 31)},
        {"C", Date, "31 Dec 2026", Day(2026, 12, 31)},
        {"en_US", Time, "07:00", At(7, 0)},
        {"en_US", Time, "19:00", At(19, 0)},
        {"en_US", Time, "7:00 PM", At(19, 0)},
        {"en_US", Time, "7:00 am", At(7, 0)},
        {"en_US", Time, "12:00 AM", At(0, 0)},
        {"en_US", Time, "23:59", At(23, 59)},
        {"en_US", Time, "24:00", std::nullopt},
        {"en_US", Time, "7:60", std::nullopt},
        {"en_US", Time, "seven", std::nullopt},
        {"de_DE", Time, "7:05", At(7, 5)},
        {"de_DE", Time, "7:00 PM", At(19, 0)},
        {"ja_JP", Time, "19:00", At(19, 0)},
        {"en_US", DateTime, "12/24/2027 7:00 PM", CivilDateTime{2027, 12, 24, 19, 0, 0}},
        {"en_US", DateTime, "12/24/2027 19:00", CivilDateTime{2027, 12, 24, 19, 0, 0}},
        {"en_US", DateTime, "2027-12-24T07:30", CivilDateTime{2027, 12, 24, 7, 30, 0}},
        {"en_US", DateTime, "12/24/2027", Day(2027, 12, 24)},
        {"en_US", DateTime, "12/24/2027 25:00", std::nullopt},
        {"C", DateTime, "24 Dec 2027 19:00", CivilDateTime{2027, 12, 24, 19, 0, 0}},
    };
    for (const ReadCase& c : cases) {
        const auto read = ReadTypedDateTime(c.typed, c.kind, QLocale(c.locale));
        // ASSERT ends the test at the first presence mismatch, so *c.read below is reached only
        // when both sides hold a value.
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.locale << " \"" << c.typed << '"';
        if (read) {
            EXPECT_DOUBLE_EQ(*read, tessera::ToOleDate(*c.read)) << c.locale << " " << c.typed;
        }
    }
}

TEST(TypedDateTimeTest, TheLocalesFormIsShownWithTheYearInFullAndTimesInMinutes) {
    using enum DateTimeKind;
    struct Case {
        const char* locale;
        DateTimeKind kind;
        const char* shown;
        const char* examples;
    };
    const Case cases[] = {
        {"en_US", Date, "12/31/2026", "12/31/2026 or 2026-12-31"},
        {"en_US", Time, "7:00 PM", "7:00 PM or 19:00"},
        {"en_US", DateTime, "12/31/2026 7:00 PM", "12/31/2026 7:00 PM or 2026-12-31 19:00"},
        {"de_DE", Date, "31.12.2026", "31.12.2026 or 2026-12-31"},
        {"de_DE", Time, "19:00", "19:00 or 7:00 PM"},
        {"C", Time, "19:00", "19:00 or 7:00 PM"},
    };
    // The 30 seconds never appear in the shown text, because times are shown in minutes only.
    const OleDate moment = tessera::ToOleDate({2026, 12, 31, 19, 0, 30});
    for (const Case& c : cases) {
        const QLocale locale(c.locale);
        EXPECT_EQ(ShownDateTime(moment, c.kind, locale), c.shown) << c.locale;
        EXPECT_EQ(TypedDateTimeExamples(c.kind, locale), c.examples) << c.locale;
        // What is shown reads back as what it shows.
        const auto read = ReadTypedDateTime(ShownDateTime(moment, c.kind, locale), c.kind, locale);
        ASSERT_TRUE(read.has_value()) << c.locale;
        // The shown text of the read value is compared, not the value, because reading "7:00 PM"
        // gives 19:00:00 and loses the 30 seconds.
        EXPECT_EQ(ShownDateTime(*read, c.kind, locale), c.shown) << c.locale;
    }
}

}  // namespace
}  // namespace tessera::gui

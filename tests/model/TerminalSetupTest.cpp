/*
 * Tests TerminalSetup, a fixed 73-digit setup string holding an 11-digit date and time at
 * positions 7 to 17 and 18 settings whose positions, widths and ranges come from the
 * TerminalSettings catalog. Parse checks a string and reports the first problem through its error
 * argument. Set and SetAll write values, refusing any that fall outside a setting's range and
 * leaving the text as it was. Text returns the string, and Values and DateTime read it back.
 */
#include "model/TerminalSetup.h"

#include <gtest/gtest.h>

#include <set>

#include "catalog/TerminalSpec.h"

namespace tessera {
namespace {

// Maps a setting's name to its index in TerminalSettings(), the index Set and Value take.
std::size_t Index(std::string_view name) { return TerminalSettingIndex(name); }

// Offset 46 with length 7 is positions 47 to 53, the seven digits of Number of User Records, as
// the checks of "0000250" below show.
std::string Capacity(const TerminalSetup& setup) { return setup.Text().substr(46, 7); }

TEST(TerminalSetupTest, TheDefaultSetupReadsAsItsSettingsAndWritesBackUnchanged) {
    std::string error;
    const auto setup = TerminalSetup::Parse(kDefaultTerminalSetup, error);
    ASSERT_TRUE(setup) << error;
    const std::vector<std::pair<std::string_view, std::int64_t>> expected{
        {"Card Decode Program Number", 17}, {"Keys Enabled", 3},
        {"Length of PINs", 4},              {"Number of User Records", 10000},
        {"Offline Mode Remote", 1},         {"Offline Mode Master", 0},
        {"Date Format", 2},                 {"Time Format", 1},
        {"Door Shunt in Seconds", 50},      {"Re-lock Time in Seconds", 2},
        {"System Code", 16},                {"Reader Address", 1},
        {"Language", 1},                    {"Beep On Read", 0}};
    for (const auto& [name, value] : expected) EXPECT_EQ(setup->Value(Index(name)), value) << name;
    // The date and time are read from positions 7 to 17 of the default string.
    EXPECT_EQ(setup->DateTime(), 1030622286);

    // SetAll does not touch the date, so an equal text also shows that a default-constructed setup
    // already holds the default's date and every digit outside the settings.
    TerminalSetup copy;
    ASSERT_TRUE(copy.SetAll(setup->Values()));
    EXPECT_EQ(copy.Text(), kDefaultTerminalSetup);
}

// Every setting sits in its own digits of the 73, none on the date or another setting.
TEST(TerminalSetupTest, TheSettingsHoldSeparateFieldsWithinTheSetup) {
    // Positions 7 to 17 are seeded as the date, so a setting that reaches into the date fails its
    // insert just as two overlapping settings would.
    std::set<int> used;
    for (int position = 7; position <= 17; ++position) used.insert(position);
    for (const TerminalSetting& setting : TerminalSettings()) {
        for (int position = setting.first; position < setting.first + setting.width; ++position) {
            EXPECT_TRUE(used.insert(position).second) << setting.name << " at " << position;
            EXPECT_LE(position, 73) << setting.name;
        }
    }
    EXPECT_EQ(TerminalSettings().size(), 18u);
}

struct RangeCase {
    std::string_view name;
    // The largest value the setting accepts; high + 1 and -1 must both be refused.
    std::int64_t high;
    // Shows the zero padding to the full width: System Code fills ten digits and Reader Address
    // four.
    std::string written;  // the setting's digits for the highest value
};

TEST(TerminalSetupTest, EachSettingTakesItsRangeAndRefusesWhatDoesNotFit) {
    const std::vector<RangeCase> cases{
        {"Card Decode Program Number", 9999, "9999"},
        {"Keys Enabled", 3, "3"},
        {"Length of PINs", 99, "99"},
        {"Number of User Records", 9999999, "9999999"},
        {"Offline Mode Remote", 2, "2"},
        {"Offline Mode Master", 2, "2"},
        {"Offline Time Zone", 2, "2"},
        {"Rex Contact", 2, "2"},
        {"Door Status Contact", 2, "2"},
        {"Beep On Positive Read", 1, "1"},
        {"Beep On Read", 1, "1"},
        {"Language", 99, "99"},
        {"Date Format", 4, "4"},
        {"Time Format", 1, "1"},
        {"Re-lock Time in Seconds", 99, "99"},
        {"Door Shunt in Seconds", 99999, "99999"},
        {"System Code", 65535, "0000065535"},
        {"Reader Address", 254, "0254"},
    };
    // The table must cover every setting so that none is left untested.
    ASSERT_EQ(cases.size(), TerminalSettings().size());
    for (const RangeCase& c : cases) {
        const TerminalSetting& setting = TerminalSettings()[Index(c.name)];
        TerminalSetup setup;
        EXPECT_TRUE(setup.Set(Index(c.name), 0)) << c.name;
        EXPECT_TRUE(setup.Set(Index(c.name), c.high)) << c.name;
        // Text is 0-based while setting.first is 1-based, hence the - 1.
        EXPECT_EQ(setup.Text().substr(setting.first - 1, setting.width), c.written) << c.name;
        const std::string before = setup.Text();
        EXPECT_FALSE(setup.Set(Index(c.name), c.high + 1)) << c.name;
        EXPECT_FALSE(setup.Set(Index(c.name), -1)) << c.name;
        // A refused Set must leave every digit as it was.
        EXPECT_EQ(setup.Text(), before) << c.name;
        if (!setting.choices.empty()) {
            // A setting with named choices has exactly one per value from 0 to high.
            EXPECT_EQ(static_cast<std::int64_t>(setting.choices.size()), c.high + 1) << c.name;
        }
    }
}

TEST(TerminalSetupTest, TheUserRecordsStayTheCapacityInSevenDigitsThroughEveryEdit) {
    TerminalSetup setup;
    ASSERT_TRUE(setup.Set(kUserRecordsSetting, 250));
    EXPECT_EQ(Capacity(setup), "0000250");
    for (std::size_t i = 0; i < TerminalSettings().size(); ++i) {
        if (i == kUserRecordsSetting) continue;
        // Writing each other setting at its highest value must not spill into the capacity digits.
        ASSERT_TRUE(setup.Set(i, TerminalSettings()[i].high)) << TerminalSettings()[i].name;
        EXPECT_EQ(Capacity(setup), "0000250") << TerminalSettings()[i].name;
    }
    // 99999999999 is the largest 11-digit value, filling the whole date field.
    setup.SetDateTime(99999999999);
    EXPECT_EQ(Capacity(setup), "0000250");
    std::vector<std::int64_t> values = setup.Values();
    values[kUserRecordsSetting] = 7;
    values[Index("Keys Enabled")] = 4;  // no such choice: nothing changes
    // SetAll is all or nothing: the bad Keys Enabled value blocks the valid capacity of 7 as well.
    EXPECT_FALSE(setup.SetAll(values));
    EXPECT_EQ(Capacity(setup), "0000250");
    values[Index("Keys Enabled")] = 0;
    EXPECT_TRUE(setup.SetAll(values));
    EXPECT_EQ(Capacity(setup), "0000007");
    EXPECT_EQ(setup.Text().size(), kTerminalSetupLength);
}

TEST(TerminalSetupTest, TheDateAndTimeAreSecondsSince1970InPositions7To17) {
    TerminalSetup setup;
    setup.SetDateTime(1797071400);
    // The 10-digit value is padded with one leading zero to fill the 11 digits at offset 6,
    // positions 7 to 17.
    EXPECT_EQ(setup.Text().substr(6, 11), "01797071400");
    EXPECT_EQ(setup.DateTime(), 1797071400);
}

TEST(TerminalSetupTest, ABadStringIsRefusedNamingWhatIsWrong) {
    const std::string good(kDefaultTerminalSetup);
    // Returns the default text with the 1-based position replaced by the given character.
    const auto with = [&good](std::size_t position, char digit) {
        std::string text = good;
        text[position - 1] = digit;
        return text;
    };
    const std::vector<std::pair<std::string, std::string>> cases{
        {good.substr(1), "The terminal setup must be 73 digits"},
        {good + "0", "The terminal setup must be 73 digits"},
        {with(40, 'x'), "The terminal setup must be 73 digits"},
        {with(18, '4'), "The terminal setup holds an invalid Keys Enabled"},
        {with(55, '2'), "The terminal setup holds an invalid Time Format"},
        {with(32, '1'), "The terminal setup holds an invalid System Code"},
        {with(56, '9'), "The terminal setup holds an invalid Reader Address"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(TerminalSetup::Parse(text, error)) << text;
        EXPECT_EQ(error, reason) << text;
    }
}

}  // namespace
}  // namespace tessera

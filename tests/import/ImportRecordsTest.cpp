#include <gtest/gtest.h>

#include <random>

#include "import/CredentialIndex.h"
#include "import/ImportRecords.h"
#include "import/ImportValues.h"
#include "model/PinRules.h"

namespace tessera {
namespace {

std::vector<std::string> All(ImportRecords& records) {
    std::vector<std::string> all;
    while (auto record = records.Next()) all.push_back(*record);
    return all;
}

TEST(ImportRecordsTest, LinesOrCountedRecords) {
    struct Case {
        std::string contents;
        std::size_t columns;
        int skip;
        std::vector<std::string> records;
    };
    const std::string longField(2000, 'x');
    const Case cases[] = {
        {"a,b\r\nc,d\r\n", 2, 0, {"a,b", "c,d"}},
        {"a,b\nc,d", 2, 0, {"a,b", "c,d"}},
        {"a,b\rc,d\r", 2, 0, {"a,b", "c,d"}},
        {"head\n\na,b\n\nc\n", 2, 1, {"", "a,b", "", "c"}},
        {"h1\nh2\na\n", 1, 5, {}},
        {"a,b,c,d,e", 2, 1, {"a,b", "c,d", "e"}},
        {"a,b,c,d,", 2, 0, {"a,b", "c,d"}},
        // However long the first line, a file with a line break has line records.
        {longField + ",b\nc,d", 2, 0, {longField + ",b", "c,d"}},
        {longField + "," + longField + "\r" + longField, 1, 0,
         {longField + "," + longField, longField}},
    };
    for (const Case& c : cases) {
        ImportRecords records(c.contents, ",", c.columns);
        records.SkipLines(c.skip);
        EXPECT_EQ(All(records), c.records) << c.contents.substr(0, 20);
    }
}

TEST(ImportRecordsTest, DelimiterOfSeveralBytesIsCountedWhole) {
    ImportRecords records("a\u00A6b\u00A6c\u00A6d", "\u00A6", 2);
    EXPECT_EQ(All(records), (std::vector<std::string>{"a\u00A6b", "c\u00A6d"}));
}

TEST(ImportValuesTest, CleaningCuttingAndDates) {
    EXPECT_EQ(CleanValue("a\tb\"c\"#d"), "a_bc_d");
    EXPECT_EQ(CleanedValue("Zoë Ångström-Lindqvist", 16), "Zoë Ångström-Lin");
    const std::pair<const char*, OleDate> dates[] = {{"1/15/2027", ToOleDate(2027, 1, 15)},
                                                     {"2027-01-15", ToOleDate(2027, 1, 15)},
                                                     {" 12/31/1999 ", ToOleDate(1999, 12, 31)},
                                                     {"1/2/25", ToOleDate(2025, 1, 2)},
                                                     {"1/2/99", ToOleDate(1999, 1, 2)},
                                                     {"1/2/25 6:30 PM",
                                                      ToOleDate({2025, 1, 2, 18, 30, 0})},
                                                     {"10:30", 0},
                                                     {"2/30/2027", 0},
                                                     {"13/1/2027", 0},
                                                     {"tomorrow", 0},
                                                     {"", 0}};
    for (const auto& [text, date] : dates) {
        EXPECT_EQ(ParseImportDate(text).value_or(0), date) << text;
    }
}

// The index must answer exactly as the rule itself, compared over every stored PIN.
TEST(PinIndexTest, AgreesWithThePinRuleOnRandomPins) {
    std::mt19937 generator(7);
    const auto randomPin = [&] {
        std::string pin(1 + generator() % 5, '0');
        for (char& digit : pin) digit = static_cast<char>('0' + generator() % 10);
        return pin;
    };
    for (bool keypad : {false, true}) {
        PinIndex index(keypad);
        std::vector<std::string> stored;
        for (int i = 0; i < 300; ++i) {
            const std::string pin = randomPin();
            const auto comparable = [&](const std::string& p) {
                return keypad ? KeypadForm(p) : p;
            };
            bool expected = false;
            for (const std::string& s : stored) {
                expected = expected || PinsConflict(comparable(pin), comparable(s));
            }
            ASSERT_EQ(index.Conflicts(pin), expected) << pin << (keypad ? " keypad" : "");
            index.Add(pin);
            stored.push_back(pin);
        }
    }
}

}  // namespace
}  // namespace tessera

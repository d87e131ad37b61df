/*
 * Tests the PIN rules. Two PINs conflict when they are equal or one ends with the other.
 * ConflictingPairs is checked against the pairwise rule on random sets. The file also covers the
 * keypad form, entry checks, uniqueness on six-button keypads, PIN generation from a digit source,
 * and the listing of stored conflicts.
 */
#include <random>

#include "model/PinRules.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

class PinRulesTest : public test::CredentialFixture {
protected:
    std::int32_t owner = AddPerson("Doe", "Jane");
};

TEST(PinConflictTest, EqualValuesAndTrailingDigitsConflict) {
    struct Case {
        const char* first;
        const char* second;
        bool conflict;
    };
    // A matching prefix does not conflict, so "1234" and "12345" pass. A leading zero still
    // matches on the tail, and an empty PIN never conflicts.
    const Case cases[] = {
        {"1234", "91234", true},  {"1234", "234", true}, {"234", "1234", true},
        {"1234", "1234", true},   {"0123", "123", true}, {"1234", "1243", false},
        {"1234", "12345", false}, {"", "1234", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PinsConflict(c.first, c.second), c.conflict) << c.first << " / " << c.second;
    }
}

// The sorted search against the rule applied to every pair, on random sets rich in conflicts:
// few digits, lengths 0 to 6, leading zeros, repeats, and the keypad forms of the same sets.
TEST(PinConflictTest, SortedSearchFindsExactlyThePairsTheRuleFinds) {
    struct Case {
        int pins;
        char highestDigit;
        bool keypad;
    };
    // Sets of 0 and 1 PINs cover the empty and single cases. A highest digit of '2' or '3' forces
    // many conflicts.
    const Case cases[] = {{0, '9', false},   {1, '9', false}, {60, '2', false},
                          {200, '9', false}, {60, '3', true}, {200, '9', true}};
    // A fixed seed makes every run draw the same sets.
    std::mt19937 random(25);
    for (const Case& c : cases) {
        std::vector<std::string> forms;
        for (int i = 0; i < c.pins; ++i) {
            // Lengths run from 0 to 6, so empty PINs are included.
            std::string pin(std::uniform_int_distribution<int>(0, 6)(random), '0');
            for (char& digit : pin)
                digit = static_cast<char>(
                    std::uniform_int_distribution<int>('0', c.highestDigit)(random));
            forms.push_back(c.keypad ? KeypadForm(pin) : pin);
        }
        // Pairs are listed with i < j in index order, and ConflictingPairs must return them in
        // exactly that order.
        std::vector<std::pair<std::size_t, std::size_t>> expected;
        for (std::size_t i = 0; i < forms.size(); ++i) {
            for (std::size_t j = i + 1; j < forms.size(); ++j) {
                if (PinsConflict(forms[i], forms[j])) expected.emplace_back(i, j);
            }
        }
        EXPECT_EQ(ConflictingPairs(forms), expected) << c.pins << " pins to " << c.highestDigit;
    }
}

TEST(PinConflictTest, KeypadFormIsTheButtonsReversed) {
    EXPECT_EQ(KeypadForm("1397"), "4521");
    // The non-digit is dropped, so four characters give three.
    EXPECT_EQ(KeypadForm("12a0"), "511");
    EXPECT_EQ(KeypadForm(""), "");
}

TEST_F(PinRulesTest, EntryRulesWithFourThreeTwoOneOnFile) {
    const CredentialRecord onFile = SaveCredential(owner, 1, "4321");
    const ScriptedUi::Shown invalid{"Invalid Input",
                                    "Invalid PIN, check help file for rules concerning PINs"};
    const ScriptedUi::Shown conflict{
        "Duplicate Value Found",
        "PIN conflicts with an existing PIN, please change PIN value or cancel."};
    struct Case {
        const char* pin;
        std::int32_t own;
        std::optional<ScriptedUi::Shown> refusal;
    };
    // Leading zeros are invalid, and lengths must be 3 to 8. "54321" ends with the stored "4321"
    // and "321" is its tail, so both conflict. Passing the stored credential's own ID exempts it
    // from the check.
    const Case cases[] = {
        {"0123", 0, invalid},
        {"12", 0, ScriptedUi::Shown{"Data Entry Error", "PIN must be at least 3 characters long."}},
        {"987654321", 0,
         ScriptedUi::Shown{"Data Entry Error", "PIN  can't be more than 8 characters long."}},
        {"12a4", 0,
         ScriptedUi::Shown{"Data Entry Error", "Illegal characters in PIN,  must be decimal"}},
        {"54321", 0, conflict},
        {"321", 0, conflict},
        {"4321", 0, conflict},
        {"4322", 0, std::nullopt},
        {"4321", onFile.ID, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pin);
        ScriptedUi caseUi;
        EXPECT_EQ(CheckPinEntry(caseUi, connection, c.pin, c.own), !c.refusal);
        const auto expected =
            c.refusal ? std::vector{*c.refusal} : std::vector<ScriptedUi::Shown>{};
        EXPECT_EQ(caseUi.shown(), expected);
    }
}

TEST_F(PinRulesTest, SixButtonKeypadsCompareButtonsOnBothSides) {
    SaveCredential(owner, 1, "1397");
    facility.SixDigitKeypadInUse = true;
    // With the six-button keypad on, "2497" and "1397" compare by keypad form and clash. With it
    // off they are compared digit by digit.
    EXPECT_FALSE(IsPinUnique(connection, "2497", 0));  // the same buttons
    EXPECT_FALSE(IsPinUnique(connection, "1397", 0));
    EXPECT_TRUE(IsPinUnique(connection, "1395", 0));
    facility.SixDigitKeypadInUse = false;
    EXPECT_TRUE(IsPinUnique(connection, "2497", 0));
}

// Replays digits in a loop and records each range asked for.
struct ScriptedDigits {
    // ranges records each (low, high) asked for, and digits cycles once exhausted.
    std::vector<int> digits;
    std::vector<std::pair<int, int>> ranges;
    std::size_t next = 0;
    DigitSource Source() {
        return [this](int low, int high) {
            ranges.emplace_back(low, high);
            return digits[next++ % digits.size()];
        };
    }
};

TEST_F(PinRulesTest, GenerationTakesTheFirstUniqueCandidate) {
    SaveCredential(owner, 1, "4321");
    facility.AutoPinGenerationDigits = 4;
    ScriptedDigits scripted{{4, 3, 2, 1, 5, 0, 0, 7}, {}};
    // The first candidate, 4321, clashes with the stored PIN, so the second, 5007, is taken. Each
    // candidate's first digit is drawn from 1 to 9 and the rest from 0 to 9, which rules out a
    // leading zero.
    EXPECT_EQ(GeneratePin(ui, connection, 0, scripted.Source()), "5007");
    EXPECT_EQ(scripted.ranges.front(), std::make_pair(1, 9));
    EXPECT_EQ(scripted.ranges[1], std::make_pair(0, 9));
    EXPECT_EQ(scripted.ranges[4], std::make_pair(1, 9));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(PinRulesTest, GenerationGivesUpAfterOneHundredAndOneCandidates) {
    SaveCredential(owner, 1, "4321");
    facility.AutoPinGenerationDigits = 4;
    ScriptedDigits scripted{{4, 3, 2, 1}, {}};
    EXPECT_EQ(GeneratePin(ui, connection, 0, scripted.Source()), std::nullopt);
    // Every candidate repeats 4321, so generation stops after 101 candidates × 4 digits = 404
    // draws, while the message speaks of 100.
    EXPECT_EQ(scripted.ranges.size(), 101u * 4);
    EXPECT_EQ(
        ui.shown(),
        (std::vector<ScriptedUi::Shown>{
            {"Unable to find unused PIN/Code",
             "100 randomly generated pins have not yielded one that is not in use. Retry by double clicking again."}}));
}

TEST_F(PinRulesTest, RandomPinsHaveTheSetLengthAndNoLeadingZero) {
    facility.AutoPinGenerationDigits = 6;
    const auto pin = GeneratePin(ui, connection, 0, RandomDigits());
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->size(), 6u);
    // The first digit's range starts at 1, so a real random PIN never starts with '0'.
    EXPECT_NE(pin->front(), '0');
}

TEST_F(PinRulesTest, DuplicatesListEveryConflictingPair) {
    const std::int32_t bob = AddPerson("Bloggs", "Bob");
    // "1234", "91234" and "234" conflict pairwise across owners. "555" conflicts with none. The
    // type 8 value ending in 1234 is not a PIN and stays out.
    const CredentialRecord a = SaveCredential(owner, 1, "1234");
    SaveCredential(owner, 1, "555");
    const CredentialRecord b = SaveCredential(bob, 1, "91234");
    const CredentialRecord c = SaveCredential(bob, 1, "234");
    SaveCredential(bob, 8, "0000000000001234");

    std::vector<PinConflict> conflicts;
    ASSERT_EQ(FindPinConflicts(connection, conflicts), kSuccess);
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (const auto& conflict : conflicts)
        pairs.emplace_back(conflict.first.ID, conflict.second.ID);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                         {a.ID, b.ID}, {a.ID, c.ID}, {b.ID, c.ID}}));
    // Each side of a conflict carries its owner's last name.
    EXPECT_EQ(conflicts.front().second.OwnersLastName, "Bloggs");
}

}  // namespace
}  // namespace tessera

/*
 * Tests how ImportRecords cuts decoded import text into records, how single values are cleaned,
 * cut and read as dates, and that PinIndex agrees with the PIN conflict rule. A record ends at a
 * line break when the text has one before more text; otherwise the column count of delimiters ends
 * it, and delimiters inside quotes are not counted. Records keep at most kMaxRecordCharacters
 * characters, and Cut() tells whether the record just returned lost its end. Open decodes a file
 * piece by piece but judges its encoding as a whole, and Fraction reports how much of it has been
 * read.
 */
#include <gtest/gtest.h>

#include <random>
#include <system_error>

#include "TestRoot.h"
#include "import/CredentialIndex.h"
#include "import/ImportRecords.h"
#include "import/ImportValues.h"
#include "model/PinRules.h"

namespace tessera {
namespace {

// Calls Next until it returns nothing, collecting every record in order.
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
    // CR LF, LF and CR all end lines, and a missing final break still ends the last record. Blank
    // lines are records of their own once the skip is done, and skipping more lines than the file
    // holds yields nothing. Without breaks, two columns end a record at every second delimiter,
    // SkipLines has no effect, a tail such as "e" is a record, and a trailing delimiter adds no
    // empty record.
    const Case cases[] = {
        {"a,b\r\nc,d\r\n", 2, 0, {"a,b", "c,d"}},
        {"a,b\nc,d", 2, 0, {"a,b", "c,d"}},
        {"a,b\rc,d\r", 2, 0, {"a,b", "c,d"}},
        {"head\n\na,b\n\nc\n", 2, 1, {"", "a,b", "", "c"}},
        {"h1\nh2\na\n", 1, 5, {}},
        {"a,b,c,d,e", 2, 1, {"a,b", "c,d", "e"}},
        {"a,b,c,d,", 2, 0, {"a,b", "c,d"}},
        // However long the first line, a file with a line break before more text has line
        // records; a long one that only ends with a line break keeps them counted.
        {longField + ",b\nc,d", 2, 0, {longField + ",b", "c,d"}},
        {longField + ",b,c,d\r\n", 2, 0, {longField + ",b", "c,d"}},
    };
    for (const Case& c : cases) {
        // The column count matters only when records are counted by delimiters.
        ImportRecords records(c.contents, ",", c.columns);
        records.SkipLines(c.skip);
        EXPECT_EQ(All(records), c.records) << c.contents.substr(0, 20);
    }
}

TEST(ImportRecordsTest, DelimiterOfSeveralBytesIsCountedWhole) {
    // The two-byte delimiter is matched as one unit, so with 2 columns each record ends at the
    // second delimiter.
    ImportRecords records("a\u00A6b\u00A6c\u00A6d", "\u00A6", 2);
    EXPECT_EQ(All(records), (std::vector<std::string>{"a\u00A6b", "c\u00A6d"}));
}

TEST(ImportRecordsTest, DelimitersInQuotedFieldsAreNotCounted) {
    // The comma in the first quoted field and the doubled quotes in the third are not counted. The
    // quote in 5" is a plain character because it does not start the field, so the last record
    // runs to the end.
    ImportRecords records("\"Smith, Jr.\",John,\"a \"\",\"\" b\",c,5\",d", ",", 2);
    EXPECT_EQ(All(records),
              (std::vector<std::string>{"\"Smith, Jr.\",John", "\"a \"\",\"\" b\",c", "5\",d"}));
}

// However long a record, no more than the limit of it is kept, and the next record is whole.
TEST(ImportRecordsTest, RecordsBeyondTheLimitKeepOnlyTheirStart) {
    constexpr std::size_t limit = ImportRecords::kMaxRecordCharacters;
    const std::string full(limit, 'x');
    std::string twoByteFull;
    for (std::size_t i = 0; i < limit; ++i) twoByteFull += "\u00EB";
    struct Case {
        std::string contents;
        std::size_t columns;
        std::vector<std::pair<std::string, bool>> records;  // each with whether it was cut
    };
    // A record of exactly the limit is not cut. One character more is cut, and the rest up to the
    // line break is dropped. The two-byte case shows that the limit counts characters, not bytes.
    // In counted mode the cut record's remaining "y,b" is dropped and counting resumes at "c,d"; a
    // cut tail of ",b" adds no record.
    const Case cases[] = {
        {full + "\nnext\n", 1, {{full, false}, {"next", false}}},
        {full + "y\r\nnext", 1, {{full, true}, {"next", false}}},
        {full + std::string(3 * limit, 'y') + "\nnext", 1, {{full, true}, {"next", false}}},
        {twoByteFull + "\n" + twoByteFull + "\u00EB\n",
         1,
         {{twoByteFull, false}, {twoByteFull, true}}},
        {full + "y,b,c,d", 2, {{full, true}, {"c,d", false}}},
        {full + ",b", 2, {{full, true}}},
    };
    for (const Case& c : cases) {
        ImportRecords records(c.contents, ",", c.columns);
        std::vector<std::pair<std::string, bool>> read;
        while (auto record = records.Next()) read.emplace_back(*record, records.Cut());
        EXPECT_EQ(read, c.records) << c.contents.substr(0, 10) << " " << c.contents.size();
    }
}

TEST(ImportRecordsTest, FilesAreDecodedAsAWholeWhilePieceByPiece) {
    test::TestRoot root;
    // Beyond the first piece read: one byte that is not UTF-8 decides for the whole file, and a
    // character cut between two pieces is still one character.
    const std::string filler(60 * 1024, 'a');
    // The byte that is not UTF-8 comes after more than 120 KiB, yet the first record, read
    // earlier, is also decoded byte by byte: its two-byte character becomes two characters.
    const std::string lateByte = "Zo\u00EB\n" + filler + "\n" + filler + "\nM\xFCller\n";
    // The two-byte character's first byte is the last of the first 64 KiB, and the character still
    // comes back whole.
    const std::string acrossPieces = std::string(64 * 1024 - 1, 'a') + "\u00EB\nZo\u00EB";
    struct Case {
        std::string bytes;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {lateByte, {"Zo\u00C3\u00AB", filler, filler, "M\u00FCller"}},
        {acrossPieces, {std::string(64 * 1024 - 1, 'a') + "\u00EB", "Zo\u00EB"}},
        {"\xEF\xBB\xBFZo\u00EB,x\n", {"Zo\u00EB,x"}},
        {"\xEF\xBB\xBFZo\xEB", {"Zo\u00EB"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // Five columns, but every case either has line breaks or is a single record.
        auto records = ImportRecords::Open(root.Write("f.txt", c.bytes), ",", 5);
        EXPECT_EQ(All(records), c.records) << c.bytes.substr(0, 10);
        // Fraction reaches 1 once every record has been read, including for the empty file.
        EXPECT_EQ(records.Fraction(), 1);
    }
    // Open throws std::system_error both for a missing file and for a folder.
    EXPECT_THROW(ImportRecords::Open(root.path() / "missing.txt", ",", 1), std::system_error);
    EXPECT_THROW(ImportRecords::Open(root.path(), ",", 1), std::system_error);
}

TEST(ImportValuesTest, CleaningCuttingAndDates) {
    // The tab and the # become underscores, and the quotes are removed.
    EXPECT_EQ(CleanValue("a\tb\"c\"#d"), "a_bc_d");
    // The cut is at 16 characters, not bytes: each accented letter counts once.
    EXPECT_EQ(CleanedValue("Zoë Ångström-Lindqvist", 16), "Zoë Ångström-Lin");
    // Slash and dash forms and surrounding blanks are accepted. The two-digit year 25 becomes 2025
    // and 99 becomes 1999, and a time of day is kept. A time alone, an impossible day or month, a
    // word, or empty text gives no date, compared here as 0.
    const std::pair<const char*, OleDate> dates[] = {
        {"1/15/2027", ToOleDate(2027, 1, 15)},
        {"2027-01-15", ToOleDate(2027, 1, 15)},
        {" 12/31/1999 ", ToOleDate(1999, 12, 31)},
        {"1/2/25", ToOleDate(2025, 1, 2)},
        {"1/2/99", ToOleDate(1999, 1, 2)},
        {"1/2/25 6:30 PM", ToOleDate({2025, 1, 2, 18, 30, 0})},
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
    // The fixed seed 7 gives the same PINs on every run, so a failure can be repeated.
    std::mt19937 generator(7);
    const auto randomPin = [&] {
        // Each PIN has 1 to 5 random digits.
        std::string pin(1 + generator() % 5, '0');
        for (char& digit : pin) digit = static_cast<char>('0' + generator() % 10);
        return pin;
    };
    for (bool keypad : {false, true}) {
        PinIndex index(keypad);
        std::vector<std::string> stored;
        for (int i = 0; i < 300; ++i) {
            const std::string pin = randomPin();
            // In keypad mode both PINs are put in KeypadForm before PinsConflict, the comparison
            // the index is expected to match.
            const auto comparable = [&](const std::string& p) {
                return keypad ? KeypadForm(p) : p;
            };
            bool expected = false;
            for (const std::string& s : stored) {
                expected = expected || PinsConflict(comparable(pin), comparable(s));
            }
            // Conflicts is checked before Add, so each PIN is compared only with those stored
            // earlier, the same set the loop over stored uses.
            ASSERT_EQ(index.Conflicts(pin), expected) << pin << (keypad ? " keypad" : "");
            index.Add(pin);
            stored.push_back(pin);
        }
    }
}

}  // namespace
}  // namespace tessera

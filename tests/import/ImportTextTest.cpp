#include <gtest/gtest.h>

#include "import/ImportText.h"

namespace tessera {
namespace {

using namespace std::string_literals;

TEST(ImportTextTest, FilesAreUtf8OrElseWindows1252AsAWhole) {
    const std::pair<std::string, std::string> cases[] = {
        {"Zo\u00EB,M\u00FCller\n", "Zo\u00EB,M\u00FCller\n"},
        {"\xEF\xBB\xBFZo\u00EB\n", "Zo\u00EB\n"},
        {"\xEF\xBB\xBF", ""},
        {"Zo\xEB,M\xFCller\n", "Zo\u00EB,M\u00FCller\n"},
        {"\x80 \x9C", "\u20AC \u0153"},
        // One byte that is not UTF-8 decides for the whole file.
        {"Zo\u00EB\nZo\xEB", "Zo\u00C3\u00AB\nZo\u00EB"},
        // NUL stays, so the import can refuse it.
        {"a\0\xE9"s, "a\0\u00E9"s},
        // Overlong forms, surrogates and cut sequences are not UTF-8.
        {"\xC0\xAF", "\u00C0\u00AF"},
        {"\xED\xA0\x80", "\u00ED\u00A0\u20AC"},
        {"ab\xC3", "ab\u00C3"},
        {"\xF4\x90\x80\x80", "\u00F4?\u20AC\u20AC"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(DecodeImportText(bytes), text) << bytes;
}

TEST(ImportTextTest, DelimitersAndFields) {
    EXPECT_EQ(DelimiterText(44), ",");
    EXPECT_EQ(DelimiterText(9), "\t");
    EXPECT_EQ(DelimiterText(0), "\0"s);
    EXPECT_EQ(DelimiterText(166), "\u00A6");
    EXPECT_EQ(SplitFields("a\u00A6\u00A6b\u00A6", "\u00A6"),
              (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(SplitFields("", ","), std::vector<std::string>{""});
}

TEST(ImportTextTest, QuotedFieldsKeepTheirDelimitersAndQuotes) {
    struct Case {
        std::string record;
        std::string delimiter;
        std::vector<std::string> fields;
        bool unclosed;
    };
    const Case cases[] = {
        {"\"Smith, Jr.\",John,Sales", ",", {"Smith, Jr.", "John", "Sales"}, false},
        {"\"He said \"\"hi\"\"\",x", ",", {"He said \"hi\"", "x"}, false},
        {"\"\",\"\"\"\",\"a\"", ",", {"", "\"", "a"}, false},
        // A quote inside a field, or after a blank, is a plain character.
        {"5\" tall,x", ",", {"5\" tall", "x"}, false},
        {" \"a,b\"", ",", {" \"a", "b\""}, false},
        // Text after the closing quote is kept up to the delimiter.
        {"\"ab\"cd,e", ",", {"abcd", "e"}, false},
        {"\"a\u00A6b\"\u00A6c", "\u00A6", {"a\u00A6b", "c"}, false},
        {"x,\"open, never closed", ",", {"x", "open, never closed"}, true},
        // The quote as delimiter quotes nothing.
        {"a\"\"b", "\"", {"a", "", "b"}, false},
    };
    for (const Case& c : cases) {
        const SplitRecord split = SplitRecordFields(c.record, c.delimiter);
        EXPECT_EQ(split.fields, c.fields) << c.record;
        EXPECT_EQ(split.unclosedQuote, c.unclosed) << c.record;
    }
}

// A file read piece by piece is judged as a whole, wherever the pieces are cut.
TEST(ImportTextTest, Utf8ScanJudgesThePiecesAsAWhole) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"Zo\xC3", "\xAB"}, true},
        {{"\xF0\x9F", "\x98", "\x80!"}, true},
        {{"Zo\xC3"}, false},
        {{"ab\xFF", "cd"}, false},
        {{"ab", "\xC3\x28"}, false},
        {{"\xE2\x82", "x"}, false},
        {{}, true},
    };
    for (const auto& [pieces, valid] : cases) {
        Utf8Scan scan;
        for (const std::string& piece : pieces) scan.Add(piece);
        EXPECT_EQ(scan.Valid(), valid) << ::testing::PrintToString(pieces);
    }
}

TEST(ImportTextTest, ControlCharactersOtherThanTab) {
    for (const std::string& refused :
         {"a\0b"s, "\x01"s, "a\x1F"s, "\x7F"s, "\r"s, "\n"s, "x\u0085"s, "\u009F"s}) {
        EXPECT_TRUE(HasControlCharacter(refused)) << refused;
    }
    for (const char* allowed : {"", "Zo\u00EB", "a\tb", " ~", "\u00A0", "\u00C2\u00A0"}) {
        EXPECT_FALSE(HasControlCharacter(allowed)) << allowed;
    }
}

}  // namespace
}  // namespace tessera

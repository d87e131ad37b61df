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

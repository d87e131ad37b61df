#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/TextUtil.h"

namespace tessera {
namespace {

TEST(ParseInteger, TheWholeTextMustBeANumberThatFits) {
    const std::pair<const char*, std::int32_t> numbers[] = {
        {"42", 42}, {"0042", 42}, {"-7", -7}, {"2147483647", 2147483647}};
    for (const auto& [text, value] : numbers) {
        EXPECT_EQ(ParseInteger<std::int32_t>(text), value) << text;
    }
    for (const char* text : {"", " 42", "42 ", "+42", "4 2", "12a", "1.5", "-", "2147483648"}) {
        EXPECT_EQ(ParseInteger<std::int32_t>(text), std::nullopt) << text;
    }
}

TEST(ParseInteger, UnsignedTypesRefuseASignAndOtherBasesTheirOwnDigits) {
    EXPECT_EQ(ParseInteger<std::uint32_t>("-1"), std::nullopt);
    EXPECT_EQ(ParseInteger<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(ParseInteger<std::int32_t>("00fF", 16), 255);
    EXPECT_EQ(ParseInteger<std::int32_t>("0x1F", 16), std::nullopt);
    EXPECT_EQ(ParseInteger<std::uint64_t>("777", 8), 511u);
    EXPECT_EQ(ParseInteger<std::uint64_t>("8", 8), std::nullopt);
    EXPECT_EQ(ParseInteger<std::uint8_t>("256"), std::nullopt);
}

// A broken sequence costs one "?" per byte and never the bytes after it: a separator or a
// digit behind it stays itself.
TEST(Utf8, EachByteOfABrokenSequenceBecomesOneQuestionMark) {
    struct Case {
        const char* text;
        const char* repaired;
    };
    const Case cases[] = {
        {"M\xC3\xBCller \xE2\x82\xAC \xF0\x9D\x84\x9E", nullptr},  // 2, 3 and 4 bytes
        {"", nullptr},
        {"Bad, \xFF\xFE;105968?", "Bad, ??;105968?"},
        {"\xC3;1", "?;1"},     // lead byte, then a separator
        {"\xE2\x82;", "??;"},  // a three-byte sequence cut short
        {"x\xC3", "x?"},       // cut short by the end
        {"\x80"
         "a",
         "?a"},                        // a stray continuation byte
        {"\xC0\xAF", "??"},            // an overlong "/"
        {"\xED\xA0\x80", "???"},       // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
        {"M\xFCller", "M?ller"},       // Windows-1252, not UTF-8
    };
    for (const Case& c : cases) {
        const bool valid = c.repaired == nullptr;
        EXPECT_EQ(IsWellFormedUtf8(c.text), valid) << c.text;
        EXPECT_EQ(RepairUtf8(c.text), valid ? c.text : c.repaired) << c.text;
    }
}

TEST(Utf8, ControlCharactersAreC0DelAndC1) {
    for (const char* ch : {"\n", "\t", "\x01", "\x7F", "\xC2\x80", "\xC2\x85", "\xC2\x9F"})
        EXPECT_TRUE(IsControlChar(ch)) << ch;
    for (const char* ch : {" ", "~", "\xC2\xA0", "\xC3\xA9", "\xE2\x82\xAC"})
        EXPECT_FALSE(IsControlChar(ch)) << ch;
}

}  // namespace
}  // namespace tessera

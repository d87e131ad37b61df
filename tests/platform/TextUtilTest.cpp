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

}  // namespace
}  // namespace tessera

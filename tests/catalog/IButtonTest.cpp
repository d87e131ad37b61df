/*
 * Tests the iButton number check and maker. A value passes when it is 16 hexadecimal digits, in
 * either case, whose leading byte is the CRC of the rest. A failure shows one Data Entry Error
 * box, or nothing when the show flag is false. Numbers built by MakeIButtonValue from a serial and
 * family always pass.
 */
#include <gtest/gtest.h>

#include "catalog/IButton.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

// Family 02, serial 1C B8 01 00 00 00: the 1-Wire CRC-8 of these seven bytes is A2.
constexpr const char* kValid = "A200000001B81C02";

TEST(IButton, AcceptsAMatchingCrcByte) {
    ScriptedUi ui;
    EXPECT_TRUE(IsValidIButton(kValid, true, ui));
    // Lower-case hex digits are accepted like upper-case ones, so the check does not depend on the
    // case of the digits.
    EXPECT_TRUE(IsValidIButton("a200000001b81c02", true, ui));
    EXPECT_TRUE(IsValidIButton("0000000000000000", true, ui));
    EXPECT_TRUE(ui.shown().empty());
}

TEST(IButton, RefusesCorruptedOrMalformedValues) {
    // In order: a wrong CRC byte, a wrong family byte, one changed serial digit, only 15 digits, a
    // non-hex digit, and the empty string. Each one is refused with the same message.
    for (const char* value : {"A300000001B81C02", "A200000001B81C03", "A200000001B91C02",
                              "A200000001B81C0", "A200000001B81C0G", ""}) {
        SCOPED_TRACE(value);
        ScriptedUi ui;
        EXPECT_FALSE(IsValidIButton(value, true, ui));
        EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                                  {"Data Entry Error", "iButton number is not valid: it is the 16 hexadecimal digits read from "
                                   "the key, such as A200000001B81C02."}}));
        // With the show flag false, the same refusal returns false without any box, so callers can
        // test a value quietly.
        ScriptedUi quiet;
        EXPECT_FALSE(IsValidIButton(value, false, quiet));
        EXPECT_TRUE(quiet.shown().empty());
    }
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The family passed to MakeIButtonValue becomes the last two digits. The serials go up to the
// largest 48-bit value.
TEST(IButton, MadeNumbersPassTheCheck) {
    ScriptedUi ui;
    for (std::uint64_t serial : {1ull, 0x123456ull, 0xFFFFFFFFFFFFull}) {
        const std::string value = MakeIButtonValue(serial, 0x01);
        EXPECT_EQ(value.size(), 16u);
        EXPECT_EQ(value.substr(14), "01");
        EXPECT_TRUE(IsValidIButton(value, false, ui)) << value;
    }
}

}  // namespace
}  // namespace tessera

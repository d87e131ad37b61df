/*
 * Tests the card data encoder. MakeCardData turns a hot stamp and facility code into a 16-digit
 * octal frame for each named card format, and refuses values above the format's limits with a
 * message naming the maximum. The PIV functions pack three codes into 48 bits and split them back.
 * The octal and binary helpers are checked for their edge cases and overflow.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "catalog/CardData.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

// The value returned both for a format the encoder does not know and for a value it refuses.
const std::string kUnknown(kUnknownCardData);

TEST(CardData, KnownValuesFromTheFrameLayout) {
    struct Case {
        const char* format;
        const char* facilityCode;
        const char* hotStamp;
        const char* cardData;
    };
    // Sixteen octal digits hold 48 bits, with digit k from the right giving bits 3k to 3k+2. So
    // the 4 in the ninth digit from the right of 0000000400000001 is bit 26.
    const Case cases[] = {
        {"26", "0", "0", "0000000400000001"},  // marker bit 26 and odd parity bit 0
        {"26", "1", "1", "0000000600400002"},
        {"26", "255", "65535", "0000000577777777"},
        {"26", "123", "4567", "0000000675421656"},
        {"33D", "0", "0", "0000100000000001"},
        {"33D", "127", "16777215", "0000137777777776"},
        {"33D", "99", "123456", "0000130600742201"},
        {"34", "0", "0", "0000200000000001"},
        {"34", "4095", "1048575", "0000277777777777"},
        {"34", "2000", "54321", "0000237200324142"},
        {"35", "0", "0", "0000400000000001"},
        {"35", "4095", "1048575", "0000677777777776"},
        {"35", "1234", "98765", "0000423220601632"},
        {"35X", "0", "0", "0000400000000001"},
        {"35X", "4095", "1048575", "0000477777777776"},
        {"35X", "1234", "98765", "0000423220601633"},
        {"36X", "0", "0", "0000000000000002"},  // fixed bit 1: never all zeros
        {"36X", "4095", "2097151", "0000377777777776"},
        {"36X", "1234", "98765", "0000515101403467"},
        {"37", "0", "0", "0000000000000001"},
        {"37", "65535", "524287", "0000777777777777"},
        {"37", "0", "131072", "0001000001000000"},  // bits 19-35 zero: bit 36 follows bit 18
        {"37X", "0", "0", "0000000000000001"},
        {"37X", "65535", "524287", "0000777777777777"},
        {"37X", "4321", "77777", "0001041604457643"},
        {"37NoFC", "", "0", "0000000000000001"},
        {"37NoFC", "", "34359738367", "0000777777777777"},
        {"37NoFC", "9", "131072", "0001000001000000"},
        {"40X", "0", "0", "0000000000000001"},
        {"40X", "1023", "268435455", "0017777777777777"},
        {"40X", "512", "12345678", "0014000136141235"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.facilityCode + "/" + c.hotStamp);
        ScriptedUi ui;
        EXPECT_EQ(MakeCardData(ui, c.hotStamp, c.format, c.facilityCode), c.cardData);
        // A valid input shows no message.
        EXPECT_TRUE(ui.shown().empty());
    }
}

TEST(CardData, ValuesAboveTheFormatMaximumAreRefused) {
    struct Case {
        const char* format;
        const char* facilityCode;
        const char* hotStamp;
        const char* message;
    };
    // Each limit is the largest value its field holds, for example 65535 is 16 bits and 255 is 8.
    // The last hot stamp exceeds 64 bits yet is still reported as too large rather than invalid.
    const Case cases[] = {
        {"26", "0", "65536", "Hotstamp 65536 is too large. 65535 is max."},
        {"26", "256", "65535", "Facility Code 256 is too large. 255 is max."},
        {"33D", "128", "1", "Facility Code 128 is too large. 127 is max."},
        {"33D", "1", "16777216", "Hotstamp 16777216 is too large. 16777215 is max."},
        {"34", "4096", "1", "Facility Code 4096 is too large. 4095 is max."},
        {"35", "1", "1048576", "Hotstamp 1048576 is too large. 1048575 is max."},
        {"35X", "4096", "1", "Facility Code 4096 is too large. 4095 is max."},
        {"36X", "1", "2097152", "Hotstamp 2097152 is too large. 2097151 is max."},
        {"37", "0", "524288", "Hotstamp 524288 is too large. 524287 is max."},
        {"37X", "65536", "0", "Facility Code 65536 is too large. 65535 is max."},
        {"37NoFC", "", "34359738368", "Hotstamp 34359738368 is too large. 34359738367 is max."},
        {"40X", "1024", "0", "Facility Code 1024 is too large. 1023 is max."},
        {"40X", "0", "268435456", "Hotstamp 268435456 is too large. 268435455 is max."},
        {"26", "0", "99999999999999999999999",
         "Hotstamp 99999999999999999999999 is too large. 65535 is max."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.facilityCode + "/" + c.hotStamp);
        ScriptedUi ui;
        EXPECT_EQ(MakeCardData(ui, c.hotStamp, c.format, c.facilityCode), kUnknown);
        // Exactly one message is shown for each refused value.
        EXPECT_EQ(ui.texts(), std::vector<std::string>{c.message});
    }
}

TEST(CardData, MissingOrInvalidInput) {
    struct Case {
        const char* format;
        const char* facilityCode;
        const char* hotStamp;
        std::string result;
        std::vector<std::string> messages;
    };
    // Empty or blank hot stamps give an empty result with no message. A non-digit or minus sign in
    // the hot stamp, a missing format or a non-numeric facility code gives an empty result with a
    // message. An unlisted format, including 26x with a lower-case x, gives kUnknown with no
    // message.
    const Case cases[] = {
        {"26", "1", "", "", {}},
        {"26", "1", "  ", "", {}},
        {"26", "1", "12a", "", {"Invalid Serial Number"}},
        {"26", "1", "-5", "", {"Invalid Serial Number"}},
        {"", "1", "5", "", {"Undefined card format / facility code"}},
        {"26", "", "5", "", {"Undefined card format / facility code"}},
        {"26", "x", "5", "", {"Undefined card format / facility code"}},
        {"32K", "1", "5", kUnknown, {}},
        {"40T", "1", "5", kUnknown, {}},
        {"48X", "1", "5", kUnknown, {}},
        {"26x", "1", "5", kUnknown, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.facilityCode + "/" + c.hotStamp);
        ScriptedUi ui;
        EXPECT_EQ(MakeCardData(ui, c.hotStamp, c.format, c.facilityCode), c.result);
        EXPECT_EQ(ui.texts(), c.messages);
    }
}

TEST(CardData, PIVPlacesTheThreeCodesInTheirBitRanges) {
    ScriptedUi ui;
    // Arguments are credential, agency and system code. Agency 1 is the 2 in the fifth digit,
    // which is bit 34; system 1 is bit 20 and credential 1 is bit 0. Credential therefore fills
    // bits 0-19, system 20-33 and agency 34-47.
    EXPECT_EQ(MakePIVCardData(ui, 0, 1, 0), "0000200000000000");
    EXPECT_EQ(MakePIVCardData(ui, 0, 0, 1), "0000000004000000");
    EXPECT_EQ(MakePIVCardData(ui, 1, 0, 0), "0000000000000001");
    // All three codes at their maximums fill all 48 bits.
    EXPECT_EQ(MakePIVCardData(ui, 1048575, 16383, 16383), "7777777777777777");
    EXPECT_TRUE(ui.shown().empty());

    EXPECT_EQ(MakePIVCardData(ui, 1048576, 0, 0), kUnknown);
    EXPECT_EQ(MakePIVCardData(ui, 0, 16384, 0), kUnknown);
    EXPECT_EQ(MakePIVCardData(ui, 0, 0, 16384), kUnknown);
    const std::vector<std::string> messages{
        "Credential Code 1048576 is too large. 1048575 is max.",
        "Agency Code 16384 is too large. 16383 is max.",
        "System Code 16384 is too large. 16383 is max.",
    };
    // Each refused code returns kUnknown and adds one message, in call order.
    EXPECT_EQ(ui.texts(), messages);
}

TEST(CardData, PIVSplitsBackIntoItsCodes) {
    // A fixed seed makes the 2000 round trips the same on every run.
    std::mt19937_64 random(75);
    ScriptedUi ui;
    for (int i = 0; i < 2000; ++i) {
        const PIVCodes codes{random() % 16384, random() % 16384, random() % 1048576};
        const auto split = SplitPIVCardData(
            MakePIVCardData(ui, codes.CredentialCode, codes.AgencyCode, codes.SystemCode));
        ASSERT_TRUE(split);
        ASSERT_EQ(split->AgencyCode, codes.AgencyCode);
        ASSERT_EQ(split->SystemCode, codes.SystemCode);
        ASSERT_EQ(split->CredentialCode, codes.CredentialCode);
    }
    // Split refuses a value of only 15 digits and one containing the digit 8, which is not octal.
    EXPECT_FALSE(SplitPIVCardData("000020000000000"));
    EXPECT_FALSE(SplitPIVCardData("0000200000000008"));
}

TEST(CardData, OctalAndBinaryConversions) {
    // Each octal digit becomes three bits, so 0127 gives 000 001 010 111.
    EXPECT_EQ(OctalToBinary("0127"), "000001010111");
    EXPECT_EQ(OctalToBinary(""), "");
    EXPECT_EQ(BinaryToNumber("101"), 5u);
    EXPECT_EQ(BinaryToNumber(""), 0u);
    EXPECT_EQ(OctalToDecimal("777"), "511");
    // 0000000400000001 is bit 26 plus bit 0, that is 67108864 + 1.
    EXPECT_EQ(OctalToDecimal("0000000400000001"), "67108865");
    // Twenty-two octal digits starting with 1 make the largest 64-bit value, and one more
    // overflows into out_of_range.
    EXPECT_EQ(OctalToDecimal("1777777777777777777777"), "18446744073709551615");
    // A digit outside the base being read throws invalid_argument.
    EXPECT_THROW(OctalToBinary("18"), std::invalid_argument);
    EXPECT_THROW(BinaryToNumber("102"), std::invalid_argument);
    EXPECT_THROW(OctalToDecimal("2000000000000000000000"), std::out_of_range);
}

}  // namespace
}  // namespace tessera

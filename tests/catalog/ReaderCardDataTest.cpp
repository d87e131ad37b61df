/*
 * Tests the rules for turning reader data into card fields. CheckReaderCardData takes the selected
 * format and reader data, which is the decimal bit count followed by that many bits. It either
 * decodes facility code and hot stamp or refuses with one titled message. CardDataOnOK fills in
 * blank card data from the other fields when the dialog is confirmed. CardDataToHotStamp refuses
 * stored data that does not fit the format.
 */
#include <gtest/gtest.h>

#include "catalog/CardData.h"
#include "catalog/ReaderCardData.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

TEST(ReaderCardData, DecodesTheTemplatesWithoutAnEncoder) {
    struct Case {
        const char* format;
        std::string bits;
        std::uint64_t facilityCode;
        std::uint64_t hotStamp;
    };
    // Bit counts: Proxif 1+8+31+2 = 42, Casi 1+8+30+3 = 42, 32K 7+8+15+2 = 32, and 40T 1+36+3 =
    // 40. Each string's length becomes its reader-data prefix.
    const Case cases[] = {
        {"Proxif", "0" + std::string("10000001") + std::string(31, '0') + "11", 129, 1},
        {"Casi", "1" + std::string("00000011") + std::string(30, '0') + "100", 3, 2},
        {"32K", "0111111" + std::string("00000010") + std::string(15, '0') + "10", 2, 1},
        {"40T", "0" + std::string(36, '0') + "110", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ScriptedUi ui;
        // For Proxif the call gets "42" followed by the 42 bits. The count goes in front, with no
        // separator.
        const auto read = CheckReaderCardData(ui, c.format, std::to_string(c.bits.size()) + c.bits);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->FacilityCode, c.facilityCode);
        EXPECT_EQ(read->HotStamp, c.hotStamp);
        // With no encoder the card data is not worked out, so only the facility code and hot stamp
        // come from the bits.
        EXPECT_EQ(read->CardData, kUnknownCardData);
        EXPECT_TRUE(ui.shown().empty());
    }
}

TEST(ReaderCardData, RefusesDataThatDoesNotFitTheChosenFormat) {
    const std::string bits26(26, '0');
    struct Case {
        const char* format;
        std::string readerData;
        ScriptedUi::Shown shown;
    };
    // In order: no format chosen; a count of 5 that fits no format; a 26-bit read against format
    // 34; a read that claims 26 bits but carries 25; and 48X, which is refused even though its 48
    // bits match its name.
    const Case cases[] = {
        {"", "26" + bits26, {"Prox Card Format Required", "Please Select Card Format"}},
        {"26",
         "5",
         {"Possible Card Format Mismatch",
          "Selected Card Format Undetermined\nData Read From Card = 5 bits\nMake Sure Selected "
          "Format Matches or Data Will Be Incorrect"}},
        {"34",
         "26" + bits26,
         {"Card Format Mismatch",
          "Selected Card Format [34]\nDoes Not Match Data Read From Card [26 bits]\nPlease "
          "Select Correct Card Format"}},
        {"26",
         "26" + bits26.substr(1),
         {"Card Format Mismatch",
          "Selected Card Format [26]\nDoes Not Match Data Read From Card [26 bits]\nPlease "
          "Select Correct Card Format"}},
        {"48X",
         "48" + std::string(48, '0'),
         {"Card Format Mismatch",
          "Selected Card Format [48X]\nDoes Not Match Data Read From Card [48 bits]\nPlease "
          "Select Correct Card Format"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readerData);
        ScriptedUi ui;
        // Each refusal returns an empty result and shows exactly one box, whose title tells the
        // kind of mismatch.
        EXPECT_FALSE(CheckReaderCardData(ui, c.format, c.readerData));
        EXPECT_EQ(ui.shown(), std::vector<ScriptedUi::Shown>{c.shown});
    }
}

TEST(ReaderCardData, BlankCardDataIsComputedOnOK) {
    ScriptedUi ui;
    // Blank card data with the other fields filled is computed for format 26 as 0000000400000001,
    // and the operator is told once how to avoid this next time.
    EXPECT_EQ(CardDataOnOK(ui, "", "0", "26", "0"), "0000000400000001");
    const std::vector<std::string> told{
        "'Card' data field is blank but 'Hot Stamp No.' and 'Facility Code' is populated,\n"
        "I will calculate the 'Card' Data field for you.  Next time, please hit the \n"
        "'Convert HotStamp' button to generated the 'Card' data and then hit 'OK'"};
    EXPECT_EQ(ui.texts(), told);

    ScriptedUi quiet;
    // Card data that is already present is returned unchanged. If the second or fourth field is
    // blank, the result stays blank with no message.
    EXPECT_EQ(CardDataOnOK(quiet, "0000000400000003", "0", "26", "0"), "0000000400000003");
    EXPECT_EQ(CardDataOnOK(quiet, "", "", "26", "0"), "");
    EXPECT_EQ(CardDataOnOK(quiet, "", "5", "26", ""), "");
    EXPECT_TRUE(quiet.shown().empty());
}

TEST(ReaderCardData, StoredDataOfAnotherFormatOrWithBadParityDoesNotConvert) {
    // 26 with facility code 0 and hot stamp 0 is 0000000400000001 (marker at bit 26).
    const std::pair<const char*, const char*> cases[] = {
        {"26", "0000000400000000"},   // its parity bit cleared
        {"26", "0000000000000001"},   // no marker
        {"26", "0000010400000001"},   // a bit above the marker
        {"34", "0000000400000001"},   // another format's data
        {"26", "000000040000000A"},   // not octal
        {"48X", "0000000400000001"},  // a format without a template
    };
    // Every case shows the same titled message, naming the data and the format it was checked
    // against.
    for (const auto& [format, data] : cases) {
        SCOPED_TRACE(std::string(format) + " " + data);
        ScriptedUi ui;
        EXPECT_FALSE(CardDataToHotStamp(ui, format, data));
        EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                                  {"Card Format Mismatch", std::string("Card data ") + data +
                                                               " is not a card of format " +
                                                               format}}));
    }
    ScriptedUi ui;
    // With no format selected, the refusal asks for a format instead of reporting a mismatch.
    EXPECT_FALSE(CardDataToHotStamp(ui, "", "0000000400000001"));
    EXPECT_EQ(ui.shown().back().title, "Prox Card Format Required");
    // Spaces around stored card data are trimmed before the conversion, and the returned CardData
    // has no spaces.
    const auto card = CardDataToHotStamp(ui, "26", " 0000000400000001 ");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->CardData, "0000000400000001");
}

}  // namespace
}  // namespace tessera

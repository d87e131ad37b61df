#include <gtest/gtest.h>

#include "catalog/CardData.h"
#include "catalog/ReaderCardData.h"
#include "platform/ScriptedUi.h"

namespace tessera {
namespace {

TEST(ReaderCardData, DecodesTheTemplatesWithoutAnEncoder) {
    struct Case {
        const char* format;
        std::string bits;
        std::uint64_t facilityCode;
        std::uint64_t hotStamp;
    };
    const Case cases[] = {
        {"Proxif", "0" + std::string("10000001") + std::string(31, '0') + "11", 129, 1},
        {"Casi", "1" + std::string("00000011") + std::string(30, '0') + "100", 3, 2},
        {"32K", "0111111" + std::string("00000010") + std::string(15, '0') + "10", 2, 1},
        {"40T", "0" + std::string(36, '0') + "110", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ScriptedUi ui;
        const auto read = CheckReaderCardData(ui, c.format, std::to_string(c.bits.size()) + c.bits);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->FacilityCode, c.facilityCode);
        EXPECT_EQ(read->HotStamp, c.hotStamp);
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
        EXPECT_FALSE(CheckReaderCardData(ui, c.format, c.readerData));
        EXPECT_EQ(ui.shown(), std::vector<ScriptedUi::Shown>{c.shown});
    }
}

TEST(ReaderCardData, BlankCardDataIsComputedOnOK) {
    ScriptedUi ui;
    EXPECT_EQ(CardDataOnOK(ui, "", "0", "26", "0"), "0000000400000001");
    const std::vector<std::string> told{
        "'Card' data field is blank but 'Hot Stamp No.' and 'Facility Code' is populated,\n"
        "I will calculate the 'Card' Data field for you.  Next time, please hit the \n"
        "'Convert HotStamp' button to generated the 'Card' data and then hit 'OK'"};
    EXPECT_EQ(ui.texts(), told);

    ScriptedUi quiet;
    EXPECT_EQ(CardDataOnOK(quiet, "0000000400000003", "0", "26", "0"), "0000000400000003");
    EXPECT_EQ(CardDataOnOK(quiet, "", "", "26", "0"), "");
    EXPECT_EQ(CardDataOnOK(quiet, "", "5", "26", ""), "");
    EXPECT_TRUE(quiet.shown().empty());
}

}  // namespace
}  // namespace tessera

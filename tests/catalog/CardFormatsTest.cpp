/*
 * Checks the fixed card format table of clsCardFormats, fourteen rows indexed from zero, and how
 * each list-filling call rebuilds an ItemList for its mode. A placeholder entry heads the prox,
 * smart and magnetic lists, and the full list has fifteen entries.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "catalog/CardFormats.h"

namespace tessera {
namespace {

TEST(CardFormats, RowsHoldCodesNamesAndFlags) {
    const clsCardFormats formats;
    // The loop below depends on exactly fourteen rows, one per entry of the codes array.
    ASSERT_EQ(formats.Count(), 14);
    const char* codes[] = {"26",  "32K", "33D",    "34",  "35",  "35X", "36X",
                           "37X", "37",  "37NoFC", "40X", "40T", "48X", "75PIV"};
    for (std::int16_t i = 0; i < formats.Count(); ++i) {
        EXPECT_EQ(formats.CardFormat(i), codes[i]);
        EXPECT_EQ(formats.FormatIndex(i), i);
        EXPECT_TRUE(formats.InUse(i));
        // Only rows 4 and 5, the "35" and "35X" codes, carry a warning.
        EXPECT_EQ(formats.Warning(i), i == 4 || i == 5);
        // Prox and Mag agree on every row, which is why the prox and magnetic lists below come out
        // equal.
        EXPECT_EQ(formats.Prox(i), formats.Mag(i));
    }
    EXPECT_EQ(formats.StandardName(3), "34-bit Geoffrey/Corvane");
    EXPECT_EQ(formats.StandardName(11), "40-bit Tranparent");
    // Index 14 is one past the last row, so row lookups are bounds-checked and throw.
    EXPECT_THROW(formats.CardFormat(14), std::out_of_range);
}

TEST(CardFormats, FillOperationsListTheFormatsOfTheirMode) {
    const clsCardFormats formats;
    // Keeps only each entry's item data, so the checks compare row indexes in list order.
    const auto listed = [](const ItemList& list) {
        std::vector<std::int32_t> data;
        for (const auto& item : list.Items()) data.push_back(item.itemData);
        return data;
    };
    ItemList list;
    // The stale entry must be gone after filling, so each fill clears the list first.
    list.AddItem("stale", 5);

    formats.FillListBox_Prox(list);
    // The placeholder carries -1, and each format entry carries its row index.
    EXPECT_EQ(list.Items().front(), (ItemList::Item{"< Select Format >", -1}));
    EXPECT_EQ(list.Items()[1], (ItemList::Item{"26-bit", 0}));
    EXPECT_EQ(listed(list), (std::vector<std::int32_t>{-1, 0, 2, 3, 4, 5, 7, 9}));
    // Filling selects the placeholder at position 0.
    EXPECT_EQ(list.ListIndex(), 0);

    formats.FillListBox_Smart(list);
    // The smart list adds rows 10 and 13, "40X" and "75PIV", to the prox set.
    EXPECT_EQ(listed(list), (std::vector<std::int32_t>{-1, 0, 2, 3, 4, 5, 7, 9, 10, 13}));
    formats.FillListBox_Mag(list);
    EXPECT_EQ(listed(list), (std::vector<std::int32_t>{-1, 0, 2, 3, 4, 5, 7, 9}));
    formats.FillListBox(list);
    EXPECT_EQ(list.ListCount(), 15);
    EXPECT_EQ(list.Items().back(), (ItemList::Item{"75-bit PIV", 13}));
}

}  // namespace
}  // namespace tessera

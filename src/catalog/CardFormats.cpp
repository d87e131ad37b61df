/*
 * Holds a fixed table of card formats and fills a list control with the formats offered in one
 * context, chosen by a pointer to one of the row's flags.
 */
#include "catalog/CardFormats.h"

#include "base/Texts.h"

namespace tessera {

// Rows are in FormatIndex order, so a row's position equals its FormatIndex and either one can be
// passed to the accessors.
clsCardFormats::clsCardFormats()
    // StandardName, CardFormat, Warning, FormatIndex, InUse, Prox, Smart, Mag.
    : rows_{{
          {"26-bit", "26", false, 0, true, true, true, true},
          {"32K Kastle", "32K", false, 1, true, false, false, false},
          {"33D DSX", "33D", false, 2, true, true, true, true},
          {"34-bit Geoffrey/Corvane", "34", false, 3, true, true, true, true},
          {"35-bit C1000", "35", true, 4, true, true, true, true},
          {"35-bit Lumen ID", "35X", true, 5, true, true, true, true},
          {"36-bit Lumen ID", "36X", false, 6, true, false, false, false},
          {"37-bit Lumen ID", "37X", false, 7, true, true, true, true},
          {"37P-bit", "37", false, 8, true, false, false, false},
          {"37H-bit No FC", "37NoFC", false, 9, true, true, true, true},
          {"40-bit Lumen ID", "40X", false, 10, true, false, true, false},
          {"40-bit Tranparent", "40T", false, 11, true, false, false, false},
          {"48-bit Lumen ID", "48X", false, 12, true, false, false, false},
          {"75-bit PIV", "75PIV", false, 13, true, false, true, false},
      }} {}

void clsCardFormats::Fill(ListControl& list, bool CardFormatRecord::*offered) const {
    list.Clear();
    list.AddItem(Text(0, "< Select Format >"), kNoFormat);
    for (const auto& row : rows_) {
        // The Prox list, for instance, leaves out 40X and 75PIV, which are flagged for smart cards
        // only.
        if (row.*offered) list.AddItem(row.StandardName, row.FormatIndex);
    }
    list.SetListIndex(0);
}

}  // namespace tessera

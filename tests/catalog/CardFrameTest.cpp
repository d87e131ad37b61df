// Every encoder against the frame layout, on random inputs: the parity bits agree with their
// ranges, the fields stand where the layout puts them, and the reader template decodes the
// frame back into the same facility code, hot stamp and card data.
#include <gtest/gtest.h>

#include <bitset>
#include <random>

#include "catalog/CardData.h"
#include "catalog/ReaderCardData.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

// Chooses which positions inside a parity range count: all of them, only those not divisible by 3,
// or only those whose remainder by 3 is 0 or 2.
enum class Counted { All, NotMultipleOf3, Remainder0Or2 };

// One parity check: the parity bit plus the counted ones in the inclusive range low..high must
// give an odd total when odd is true and an even one otherwise.
struct Parity {
    int bit;
    bool odd;
    int low, high;
    Counted counted = Counted::All;
};

// Expected frame of one format, bit 0 least significant: facility and id fields as lowest bit and
// width, an optional bit that must be set, the parity checks, and whether a marker one sits just
// above the frame.
struct Layout {
    const char* format;
    int bits;
    int fcLow, fcBits, idLow, idBits;
    int fixedOne;  // -1: none
    std::vector<Parity> parity;
    bool marker;
};

const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts{
        {"26", 26, 17, 8, 1, 16, -1, {{0, true, 1, 12}, {25, false, 13, 24}}, true},
        {"33D", 33, 25, 7, 1, 24, -1, {{0, true, 1, 17}, {32, false, 18, 31}}, true},
        {"34", 34, 21, 12, 1, 20, -1, {{0, true, 1, 16}, {33, false, 17, 32}}, true},
        {"35",
         35,
         21,
         12,
         1,
         20,
         -1,
         {{33, false, 1, 32, Counted::NotMultipleOf3},
          {0, true, 1, 33, Counted::Remainder0Or2},
          {34, true, 0, 33}},
         true},
        {"35X", 35, 21, 12, 1, 20, -1, {{34, false, 17, 33}, {0, true, 1, 17}}, true},
        {"36X", 36, 23, 12, 2, 21, 1, {{35, false, 19, 34}, {0, true, 1, 17}}, false},
        {"37", 37, 20, 16, 1, 19, -1, {{0, true, 1, 18}, {36, false, 18, 35}}, false},
        {"37X", 37, 20, 16, 1, 19, -1, {{36, false, 18, 35}, {0, true, 1, 18}}, false},
        {"37NoFC", 37, 0, 0, 1, 35, -1, {{0, true, 1, 18}, {36, false, 18, 35}}, false},
        {"40X", 40, 29, 10, 1, 28, -1, {{39, false, 28, 38}, {0, true, 8, 39}}, false},
    };
    return layouts;
}

bool IsCounted(Counted counted, int n) {
    switch (counted) {
        case Counted::NotMultipleOf3:
            return n % 3 != 0;
        case Counted::Remainder0Or2:
            return n % 3 != 1;
        default:
            return true;
    }
}

// Shifts the field down to low and masks width bits; for "33D" the facility code, low 25 and width
// 7, covers bits 25 through 31.
std::uint64_t Field(const std::bitset<48>& field, int low, int width) {
    return (field.to_ullong() >> low) & ((std::uint64_t{1} << width) - 1);
}

void ExpectFrameFollowsLayout(const Layout& layout, const std::bitset<48>& field,
                              std::uint64_t facilityCode, std::uint64_t hotStamp) {
    EXPECT_EQ(Field(field, layout.idLow, layout.idBits), hotStamp);
    // "37NoFC" has a zero-width facility field, so only its id is compared.
    if (layout.fcBits > 0) {
        EXPECT_EQ(Field(field, layout.fcLow, layout.fcBits), facilityCode);
    }
    if (layout.fixedOne >= 0) {
        EXPECT_TRUE(field[layout.fixedOne]);
    }
    // Every bit from the frame length up to 47 must be zero, except the marker at position bits
    // itself, e.g. bit 26 for "26".
    for (int n = layout.bits; n < 48; ++n) EXPECT_EQ(field[n], layout.marker && n == layout.bits);
    for (const Parity& parity : layout.parity) {
        // Counting starts with the parity bit itself, then adds the counted ones of its range.
        int ones = field[parity.bit] ? 1 : 0;
        for (int n = parity.low; n <= parity.high; ++n) {
            if (IsCounted(parity.counted, n) && field[n]) ++ones;
        }
        EXPECT_EQ(ones % 2 == 1, parity.odd) << "parity bit " << parity.bit;
    }
}

TEST(CardFrames, EncodersKeepParityAndLayoutAndDecodeBack) {
    // A fixed seed gives the same 3000 cases per format on every run.
    std::mt19937_64 random(2024);
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.format);
        ScriptedUi ui;
        for (int i = 0; i < 3000; ++i) {
            const std::uint64_t facilityCode =
                layout.fcBits ? random() % (std::uint64_t{1} << layout.fcBits) : 0;
            const std::uint64_t hotStamp = random() % (std::uint64_t{1} << layout.idBits);
            const std::string cardData = MakeCardData(ui, std::to_string(hotStamp), layout.format,
                                                      std::to_string(facilityCode));
            ASSERT_EQ(cardData.size(), 16u);
            // The sixteen characters of card data become the 48-bit field.
            const std::bitset<48> field(OctalToBinary(cardData));
            ExpectFrameFollowsLayout(layout, field, facilityCode, hotStamp);

            // to_string puts bit 47 first, so the last bits characters are the frame without its
            // marker; the reader input is the bit count followed by them.
            const std::string frameBits = field.to_string().substr(48 - layout.bits);
            const auto read =
                CheckReaderCardData(ui, layout.format, std::to_string(layout.bits) + frameBits);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->FacilityCode, facilityCode);
            EXPECT_EQ(read->HotStamp, hotStamp);
            EXPECT_EQ(read->CardData, cardData);
            // Stored card data converts back to what was typed.
            const auto back = CardDataToHotStamp(ui, layout.format, cardData);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->FacilityCode, facilityCode);
            EXPECT_EQ(back->HotStamp, hotStamp);
            // Returns at the first failing case instead of repeating one encoder's failure
            // thousands of times.
            if (HasFailure()) return;
        }
        // No message may reach the user for any valid input of a format.
        EXPECT_TRUE(ui.shown().empty());
    }
}

}  // namespace
}  // namespace tessera

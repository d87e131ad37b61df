/*
 * Tests the desk's card-reading paths. A typed wedge line, a simulated USB prox reader polled on a
 * stepped clock, and raw bits from the active ID are each turned into card data, a hot stamp or
 * reader data. The results are compared with what typing the same numbers would give. Failed reads
 * show one box titled DeskReadTitle. ParseDeskCardReader and MakeProxLibrary choose which kind of
 * reader is used.
 */
#include <gtest/gtest.h>

#include "catalog/CardData.h"
#include "catalog/ReaderCardData.h"
#include "desk/DeskCardRead.h"
#include "desk/SimulatedProxLibrary.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

// A clock that moves only when the wait pauses, running a step at the given pause.
struct SteppedClock {
    std::chrono::steady_clock::time_point now{};
    int pauses = 0;
    int stepAt = -1;
    std::function<void()> step = [] {};
    // The wait reads now through the first function and sleeps through the second, so time moves
    // only by the pauses the code asks for.
    WaitClock Clock() {
        return {[this] { return now; },
                [this](DeskMilliseconds pause) {
                    now += pause;
                    // The step runs at the stepAt-th pause. The default of -1 never matches,
                    // because pauses counts up from 1.
                    if (++pauses == stepAt) step();
                }};
    }
};

TEST(WedgeCardData, ATypedTwentySixBitNumberGivesTheCardDataOfTypingIt) {
    ScriptedUi typing;
    // The card data that typing facility 123 and hot stamp 4567 in format 26 would give; every
    // wedge line below must produce it.
    const std::string typed = MakeCardData(typing, "4567", "26", "123");
    struct Case {
        std::string line;
        std::string facilityCode;  // as typed in the dialog
    };
    // The typed facility code wins over the dialog's, as " 123:4567\r" with dialog "9" shows.
    // Spaces, a carriage return and " - " around the colon are ignored. A bare hot stamp takes the
    // dialog's facility code.
    for (const Case& c : {Case{"123:4567", ""}, Case{" 123:4567\r", "9"}, Case{"123 - 4567", ""},
                          Case{"4567", "123"}}) {
        ScriptedUi ui;
        const auto card = WedgeCardData(ui, c.line, "26", c.facilityCode);
        ASSERT_TRUE(card) << c.line;
        EXPECT_EQ(card->CardData, typed);
        EXPECT_EQ(card->FacilityCode, 123u);
        EXPECT_EQ(card->HotStamp, 4567u);
        EXPECT_TRUE(ui.shown().empty());
    }
}

TEST(WedgeCardData, AnythingElseIsAFailedRead) {
    // Empty, non-numeric, missing either side, or more than one colon: each gives the same Read
    // Failed box.
    for (const std::string line : {"", "abc", ":4567", "1:2:3", "12a3:45", "123:"}) {
        ScriptedUi ui;
        EXPECT_FALSE(WedgeCardData(ui, line, "26", "1")) << line;
        EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{{DeskReadTitle(), "Read Failed"}}));
    }
    ScriptedUi ui;
    // A hot stamp one past 65535 gets its own message instead of Read Failed.
    EXPECT_FALSE(WedgeCardData(ui, "1:65536", "26", ""));
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Hotstamp 65536 is too large. 65535 is max."});
}

TEST(ReadProxCard, TheCardAtTheReaderIsCheckedAgainstTheFormat) {
    ScriptedUi typing;
    const std::string typed = MakeCardData(typing, "4567", "26", "123");
    // Even parity, facility code 123, hot stamp 4567, odd parity.
    const std::string bits = "0" "01111011" "0001000111010111" "0";
    SimulatedProxLibrary library({SimulatedProxReader{}});
    std::int32_t id = 0;
    library.SetConnectProduct(kProductPcProx);
    library.USBConnect(id);
    // The card appears at the third pause, so the read finds it on the next poll and the wait
    // stops after exactly three pauses.
    SteppedClock clock{{}, 0, 3, [&] { library.PresentCard(bits); }};
    ScriptedUi ui;
    // The empty braces leave the wait at its defaults; only the clock is replaced.
    const auto card = ReadProxCard(ui, library, "26", {}, clock.Clock());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->CardData, typed);
    EXPECT_EQ(clock.pauses, 3);
}

TEST(ReadProxCard, TellsWhenTheWaitIsCancelledOrRunsOut) {
    struct Case {
        bool cancel;
        std::string message;
    };
    for (const Case& c : {Case{false, "Time out"}, Case{true, "Cancelled"}}) {
        SimulatedProxLibrary library({SimulatedProxReader{}});
        SteppedClock clock;
        ScriptedUi ui;
        PollingWait wait;
        wait.cancelled = [&] { return c.cancel; };
        EXPECT_FALSE(ReadProxCard(ui, library, "26", wait, clock.Clock()));
        EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{{DeskReadTitle(), c.message}}));
        if (!c.cancel) {
            // On a time-out the fake clock has moved by exactly kDeskReadLimit, so the pauses add
            // up to the limit with no extra one.
            EXPECT_EQ(clock.now.time_since_epoch(), kDeskReadLimit);
        }
    }
}

TEST(CardNumber, IsTheHotStampOfTheBitCountsTemplateOrTheLastDigitsTyped) {
    SimulatedProxLibrary library({SimulatedProxReader{}});
    std::int32_t id = 0;
    library.SetConnectProduct(kProductPcProx);
    library.USBConnect(id);
    library.PresentCard("0" "01111011" "0001000111010111" "0");
    ScriptedUi ui;
    EXPECT_EQ(ReadProxCardNumber(ui, library, {}), "4567");
    // Leading zeros of the typed hot stamp are dropped: "004567" gives "4567".
    EXPECT_EQ(WedgeCardNumber(ui, " 123:004567\r"), "4567");
    EXPECT_TRUE(ui.shown().empty());
    // No template of 25 bits; a number of 0; nothing typed; more digits than any ID holds.
    EXPECT_EQ(CardNumberOfReaderData("25" + std::string(25, '1')), std::nullopt);
    for (const std::string typed : {"123:0", "", "99999999999999999999999"}) {
        ScriptedUi failed;
        EXPECT_EQ(WedgeCardNumber(failed, typed), std::nullopt) << typed;
        EXPECT_EQ(failed.shown(), (std::vector<ScriptedUi::Shown>{{DeskReadTitle(), "Read Failed"}}));
    }
}

TEST(ReaderDataFromActiveID, BytesLeastSignificantFirstBecomeCountAndBits) {
    // Bytes 05 then 02 make 0x0205 = 517, which is 1000000101 in binary. The count comes first as
    // two digits: "10" followed by those 10 bits.
    EXPECT_EQ(ReaderDataFromActiveID(10, {0x05, 0x02}), "101000000101");
    // With 3 bits the count is zero-padded to "03", and 5 gives "101".
    EXPECT_EQ(ReaderDataFromActiveID(3, {0x05}), "03101");
}

// Names are matched without regard to case. Only the simulated kind gets a prox library; the wedge
// kind gets none.
TEST(ParseDeskCardReader, KnowsTheThreeSettings) {
    EXPECT_EQ(ParseDeskCardReader("None"), DeskCardReaderKind::None);
    EXPECT_EQ(ParseDeskCardReader("simulated"), DeskCardReaderKind::Simulated);
    EXPECT_EQ(ParseDeskCardReader("WEDGE"), DeskCardReaderKind::Wedge);
    EXPECT_EQ(ParseDeskCardReader("pcprox"), std::nullopt);
    EXPECT_TRUE(MakeProxLibrary(DeskCardReaderKind::Simulated));
    EXPECT_FALSE(MakeProxLibrary(DeskCardReaderKind::Wedge));
}

}  // namespace
}  // namespace tessera

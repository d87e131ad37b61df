/*
 * Checks the 128-byte setup record's text form of 256 hexadecimal digits, the daylight dates kept
 * in bytes 96 to 101 of that record, and a HandReaderSetup that sends a setup to reader 3 on the
 * simulated line, reads it back and lists the users in the reader's data banks. Each session test
 * also checks that no channel is left open and that the status panel shows the expected message,
 * or none.
 */
#include "readers/HandReaderSetup.h"
#include "readers/ReaderSessionFixture.h"
#include "readers/ZelRecordsFromModel.h"

namespace tessera::readers {
namespace {

using Told = std::vector<ScriptedUi::Shown>;

// Byte i holds 2i+1, so byte 0 is 0x01 and byte 127 is 0xFF. All 128 values differ, so a byte
// moved to the wrong place cannot go unnoticed.
ZelSetupRecord Counting() {
    ZelSetupRecord setup{};
    for (std::size_t i = 0; i < setup.size(); ++i) setup[i] = static_cast<std::uint8_t>(i * 2 + 1);
    return setup;
}

TEST(SetupTextTest, RoundTripsInUpperCaseAndReadsEitherCase) {
    const std::string text = SetupText(Counting());

    EXPECT_EQ(text.size(), 256u);
    // Each byte becomes two upper-case digits, with byte 0 first.
    EXPECT_EQ(text.substr(0, 8), "01030507");
    // The last eight digits are bytes 124 to 127: 249, 251, 253 and 255.
    EXPECT_EQ(text.substr(248), "F9FBFDFF");
    EXPECT_EQ(SetupFromText(text), Counting());
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(SetupFromText(lower), Counting());
}

TEST(SetupTextTest, RefusesAnythingButTwoHundredFiftySixHexDigits) {
    const std::string good = SetupText(Counting());
    // The cases are empty, 255 digits, 257 digits, a non-hex 'G', a space, and 254 digits. Each
    // one must fail.
    const std::vector<std::string> bad{
        "",
        good.substr(1),
        good + "0",
        good.substr(2) + "G0",
        good.substr(2) + " 0",
        good.substr(0, 254),
    };
    for (const std::string& text : bad) EXPECT_FALSE(SetupFromText(text)) << text;

    ScriptedUi ui;
    EXPECT_FALSE(CheckSetupText(ui, good.substr(1)));
    EXPECT_TRUE(CheckSetupText(ui, good));
    // Only the failed check shows a message; the passing check adds none.
    EXPECT_EQ(ui.shown(), (Told{{"Invalid Input", "Setup must be 256 hexadecimal characters"}}));
}

TEST(SetupTextTest, DaylightDatesAreBytesNinetySixToOneHundredOne) {
    ZelSetupRecord setup = Counting();
    const std::array<std::uint8_t, 6> dates{3, 29, 2, 10, 25, 3};
    // The first three bytes are the date for the change to daylight time and the next three are
    // the date for the change back to standard time.
    std::ranges::copy(dates, setup.begin() + 96);

    EXPECT_EQ(DaylightDatesOf(setup), (ReaderDaylightDates{{3, 29, 2}, {10, 25, 3}}));
    // Byte 99 is the month of the return to standard time, and a zero there is read back as it
    // stands.
    setup[99] = 0;
    EXPECT_EQ(DaylightDatesOf(setup).toStandard.month, 0);
    // What the window writes back is read back, and nothing else of the block moves.
    ZelSetupRecord written = Counting();
    PutDaylightDates(written, {{4, 5, 1}, {0, 0, 0}});
    EXPECT_EQ(DaylightDatesOf(written), (ReaderDaylightDates{{4, 5, 1}, {0, 0, 0}}));
    // Every byte outside 96 to 101 must keep the value Counting gave it.
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (i < 96 || i > 101) {
            EXPECT_EQ(written[i], Counting()[i]) << i;
        }
    }
}

class HandReaderSetupTest : public test::ReaderSessionFixture {
protected:
    // By default the line runs without faults; subclasses pass their faults on to the simulated
    // line.
    explicit HandReaderSetupTest(sim::ReaderFaults faults = {}) : ReaderSessionFixture(faults) {}

    // Writes bank 1 as the programming does.
    void WriteBank(const std::vector<ZelUserRecord>& users) {
        ZelBank data;
        // Packs the users into bank data in the same layout the reader keeps; 0 means the packing
        // succeeded.
        ASSERT_EQ(zelUserRecordToData(users, data), 0);
        ZelReaderInfo info;
        const ZelHandle channel = link.zelInitWsock("127.0.0.1", line.Port());
        // Selects the hand reader at unit 3 and puts it into idle mode before bank 1 is written.
        ASSERT_EQ(link.zelSetHandReader(channel, 3, info), kZelOk);
        ASSERT_EQ(link.zelEnterIdleMode(channel), kZelOk);
        ASSERT_EQ(link.zelSetDataBank(channel, 1, data), kZelOk);
        // Closes its own channel, so the OpenChannel checks below count only channels that setup
        // left open.
        link.zelCloseWsock(channel);
    }

    // Uses the fixture's programmer, link, panel and the reader at unit 3 on 127.0.0.1.
    HandReaderSetup setup{programmer, link, ui, reader};
};

TEST_F(HandReaderSetupTest, SentSetupIsReadBack) {
    EXPECT_TRUE(setup.SendSetup(Counting()));

    // The simulated unit itself now holds the sent bytes, not just a cache in setup.
    EXPECT_EQ(line.Units().Reader(3)->setup, Counting());
    EXPECT_EQ(setup.ReadSetup(), Counting());
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(link.OpenChannel(), 0);
}

TEST_F(HandReaderSetupTest, BanksListTheirUsers) {
    ZelUserRecord first;
    zelTextToID("1001", first.id);
    first.authorityLevel = 4;
    first.threshold = 120;
    first.timeZone = 2;
    ZelUserRecord second;
    zelTextToID("2002", second.id);
    WriteBank({first, second});

    const auto rows = setup.ReadBanks();

    ASSERT_TRUE(rows);
    // Each row holds the bank, the id text, the authority level, the threshold and the time zone.
    // The second user's fields were never set, so they read as 0.
    EXPECT_EQ(*rows, (std::vector<BankUserRow>{{1, "1001", 4, 120, 2}, {1, "2002", 0, 0, 0}}));
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(link.OpenChannel(), 0);
}

class HandReaderSetupWithoutBanks : public HandReaderSetupTest {
protected:
    // The line is built with faults that name Command::GetBank, so no bank can be read.
    HandReaderSetupWithoutBanks() : HandReaderSetupTest({false, Command::GetBank, false}) {}
};

TEST_F(HandReaderSetupWithoutBanks, ABankThatCannotBeReadEndsTheListing) {
    EXPECT_FALSE(setup.ReadBanks());

    // The listing stops at the first bank it cannot read, shows one message and returns no rows.
    EXPECT_EQ(ui.shown(), (Told{{"Hand Reader Setup", "Unable to read bank 0"}}));
    EXPECT_EQ(link.OpenChannel(), 0);
}

}  // namespace
}  // namespace tessera::readers

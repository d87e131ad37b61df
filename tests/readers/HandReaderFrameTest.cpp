/*
 * Tests the hand reader wire framing and the helpers that pack records. EncodeFrame turns an
 * address, a command byte and a payload into bytes with a fixed overhead. DecodeFrame reports
 * Complete with the bytes it used, or Incomplete when more input is needed, or Malformed; both
 * failures use no bytes. The record tests cover ID text packed as ten digits two per byte, bank
 * packing with a per-bank user limit, and time zone table round trips.
 */
#include <gtest/gtest.h>

#include <random>

#include "readers/HandReaderFrame.h"
#include "readers/HandReaderRecords.h"

namespace tessera::readers {
namespace {

// The payload mixes 0x00, 0xA5, 0xFF and 0x10 so a round trip shows whether any byte is dropped or
// altered.
Frame SampleFrame() { return {7, 0x09, {0x00, 0xA5, 0xFF, 0x10}}; }

TEST(ReadersFrame, RoundTripKeepsEveryByteIncludingStartBytesInThePayload) {
    const auto bytes = EncodeFrame(SampleFrame());
    // Encoded size is the fixed overhead plus the payload length, here 4.
    EXPECT_EQ(bytes.size(), kFrameOverhead + 4);
    const auto decoded = DecodeFrame(bytes);
    ASSERT_EQ(decoded.status, DecodeStatus::Complete);
    EXPECT_EQ(decoded.frame, SampleFrame());
    EXPECT_EQ(decoded.used, bytes.size());
}

TEST(ReadersFrame, LargestPayloadRoundTripsAndLargerIsRefused) {
    // Address 254 with kMaxPayload bytes is the largest accepted; one more payload byte or address
    // 255 makes EncodeFrame throw std::invalid_argument.
    Frame frame{254, 0x06, Bytes(kMaxPayload, 0x5A)};
    EXPECT_EQ(DecodeFrame(EncodeFrame(frame)).frame, frame);
    frame.payload.push_back(0);
    EXPECT_THROW(EncodeFrame(frame), std::invalid_argument);
    EXPECT_THROW(EncodeFrame({255, 1, {}}), std::invalid_argument);
}

TEST(ReadersFrame, TrailingBytesAreLeftForTheNextFrame) {
    auto bytes = EncodeFrame(SampleFrame());
    const auto size = bytes.size();
    // A byte after a complete frame is not consumed: used stays at the first frame's size.
    bytes.push_back(kFrameStart);
    EXPECT_EQ(DecodeFrame(bytes).used, size);
}

TEST(ReadersFrame, MalformedTruncatedAndOversizedInputNeverDecodes) {
    const auto good = EncodeFrame(SampleFrame());
    auto wrongChecksum = good;
    wrongChecksum.back() ^= 1;
    auto changedPayload = good;
    // Byte 6 lies past the five bytes of the header-only case, so this flips a body byte and
    // leaves the checksum unchanged.
    changedPayload[6] ^= 0x40;
    // Hand-made inputs: a length field beyond the largest payload, address 255, and no start byte
    // at the front.
    const Bytes oversized{kFrameStart, 1, 2, 0x10, 0x01};
    const Bytes badAddress{kFrameStart, 255, 1, 0, 0, 0};
    const Bytes noStart{0x00, 1, 2, 0, 0, 0xFD};
    struct Case {
        const char* name;
        Bytes bytes;
        DecodeStatus status;
    };
    const Case cases[] = {
        {"empty", {}, DecodeStatus::Incomplete},
        {"header only", Bytes(good.begin(), good.begin() + 5), DecodeStatus::Incomplete},
        {"one byte short", Bytes(good.begin(), good.end() - 1), DecodeStatus::Incomplete},
        {"wrong checksum", wrongChecksum, DecodeStatus::Malformed},
        {"changed payload", changedPayload, DecodeStatus::Malformed},
        {"length beyond the largest payload", oversized, DecodeStatus::Malformed},
        {"address 255", badAddress, DecodeStatus::Malformed},
        {"no start byte", noStart, DecodeStatus::Malformed},
    };
    for (const auto& [name, bytes, status] : cases) {
        const auto decoded = DecodeFrame(bytes);
        EXPECT_EQ(decoded.status, status) << name;
        // Every failure uses 0 bytes, so a caller keeps its whole buffer.
        EXPECT_EQ(decoded.used, 0u) << name;
    }
}

// Random bytes, and random corruptions of a good frame, decode or fail but never over-read
// (the sanitizers and the exact-size copies below would show it).
TEST(ReadersFrame, RandomInputNeverDecodesBeyondItsBytes) {
    // A fixed seed makes every run see the same inputs.
    std::mt19937 random(20261213);
    const auto good = EncodeFrame(SampleFrame());
    for (int round = 0; round < 20000; ++round) {
        // Odd rounds corrupt about one byte in four of a good frame; even rounds use up to 15
        // fully random bytes. Both are then cut to a random length.
        Bytes bytes = round % 2 ? good : Bytes(random() % 16);
        for (auto& byte : bytes)
            if (round % 2 == 0 || random() % 4 == 0) byte = static_cast<std::uint8_t>(random());
        bytes.resize(random() % (bytes.size() + 1));
        const Bytes exact(bytes);
        const auto decoded = DecodeFrame(exact);
        if (decoded.status == DecodeStatus::Complete) {
            EXPECT_LE(decoded.used, exact.size());
            // A complete decode uses exactly the overhead plus its payload, never more than it was
            // given.
            EXPECT_EQ(decoded.used, kFrameOverhead + decoded.frame.payload.size());
        }
    }
}

TEST(ReadersRecords, IdTextIsTenDigitsTwoPerByte) {
    ZelIdRecord id{};
    ASSERT_EQ(zelTextToID("1234567", id), 0);
    // "1234567" is right-aligned into five bytes, two digits each, with leading zeros filling: 00
    // 01 23 45 67.
    EXPECT_EQ(id, (ZelIdRecord{0x00, 0x01, 0x23, 0x45, 0x67}));
    EXPECT_EQ(IdText(id), "1234567");
    // Empty text, eleven digits and non-digits all fail.
    EXPECT_NE(zelTextToID("", id), 0);
    EXPECT_NE(zelTextToID("12345678901", id), 0);
    EXPECT_NE(zelTextToID("12a", id), 0);
}

TEST(ReadersRecords, BankPacksUsersAndRefusesWrongSizes) {
    ZelUserRecord user;
    ASSERT_EQ(zelTextToID("42", user.id), 0);
    user.handTemplate.fill(0xAB);
    user.threshold = 300;
    ZelBank bank;
    const std::vector<ZelUserRecord> users{user, user};
    ASSERT_EQ(zelUserRecordToData(users, bank), 0);
    EXPECT_EQ(BankUsers(bank), users);
    // A bank one byte short does not unpack, and more than kUsersPerBank users cannot be packed.
    bank.pop_back();
    EXPECT_FALSE(BankUsers(bank));
    EXPECT_NE(zelUserRecordToData(std::vector<ZelUserRecord>(kUsersPerBank + 1), bank), 0);
}

TEST(ReadersRecords, TimeZoneTableRoundTrips) {
    ZelTimeZoneTable table;
    // Non-zero entries beyond the first rows show that the whole table is carried; the same data
    // one byte short does not decode.
    table.holidays[11][24] = 1;
    table.zones[59][3] = {80, 170, 0x3E};
    Bytes data;
    zelTimeZoneTableToData(table, data);
    EXPECT_EQ(TimeZoneTableFromWire(data), table);
    data.pop_back();
    EXPECT_FALSE(TimeZoneTableFromWire(data));
}

}  // namespace
}  // namespace tessera::readers

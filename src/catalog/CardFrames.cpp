#include "catalog/CardFrames.h"

#include <algorithm>
#include <array>
#include <bit>

#include "catalog/CatalogLookup.h"

namespace tessera {
namespace {

std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }

std::uint64_t Range(int low, int high, bool (*counted)(int) = nullptr) {
    std::uint64_t mask = 0;
    for (int n = low; n <= high; ++n) {
        if (!counted || counted(n)) mask |= Bit(n);
    }
    return mask;
}

// The two interleaved ranges of "35".
bool NotMultipleOf3(int n) { return n % 3 != 0; }
bool Remainder0Or2(int n) { return n % 3 != 1; }

ParityBit Odd(int bit, std::uint64_t covers) { return {bit, true, covers}; }
ParityBit Even(int bit, std::uint64_t covers) { return {bit, false, covers}; }

// "37" and "37NoFC": when bits 19 to 35 are all 0, parity bit 36 still follows its rule (even
// over bits 18 to 35), so it equals bit 18.
// "40X": the hot stamp is bounded by the 28 bits its frame holds (268435455), so no value
// loses bits when the frame is built.
const std::array<CardFrame, 10>& Frames() {
    // Code, bits, FC low bit and width, ID low bit and width, fixed ones, parity, marker.
    // clang-format off
    static const std::array<CardFrame, 10> frames{{
        {"26", 26, 17, 8, 1, 16, 0, {Odd(0, Range(1, 12)), Even(25, Range(13, 24))}, true},
        {"33D", 33, 25, 7, 1, 24, 0, {Odd(0, Range(1, 17)), Even(32, Range(18, 31))}, true},
        {"34", 34, 21, 12, 1, 20, 0, {Odd(0, Range(1, 16)), Even(33, Range(17, 32))}, true},
        {"35", 35, 21, 12, 1, 20, 0, {Even(33, Range(1, 32, NotMultipleOf3)), Odd(0, Range(1, 33, Remainder0Or2)), Odd(34, Range(0, 33))}, true},
        {"35X", 35, 21, 12, 1, 20, 0, {Even(34, Range(17, 33)), Odd(0, Range(1, 17))}, true},
        {"36X", 36, 23, 12, 2, 21, Bit(1), {Even(35, Range(19, 34)), Odd(0, Range(1, 17))}, false},
        {"37", 37, 20, 16, 1, 19, 0, {Odd(0, Range(1, 18)), Even(36, Range(18, 35))}, false},
        {"37X", 37, 20, 16, 1, 19, 0, {Even(36, Range(18, 35)), Odd(0, Range(1, 18))}, false},
        {"37NoFC", 37, 0, 0, 1, 35, 0, {Odd(0, Range(1, 18)), Even(36, Range(18, 35))}, false},
        {"40X", 40, 29, 10, 1, 28, 0, {Even(39, Range(28, 38)), Odd(0, Range(8, 39))}, false},
    }};
    // clang-format on
    return frames;
}

}  // namespace

const CardFrame* FindCardFrame(std::string_view CardFormat) {
    return FindRow(Frames(), &CardFrame::code, CardFormat);
}

std::uint64_t BuildCardField(const CardFrame& frame, std::uint64_t FacilityCode,
                             std::uint64_t HotStamp) {
    std::uint64_t value = (HotStamp << frame.idLow) | frame.fixedOnes;
    if (frame.fcBits > 0) value |= FacilityCode << frame.fcLow;
    for (const ParityBit& parity : frame.parity) {
        const bool onesOdd = std::popcount(value & parity.covers) % 2 == 1;
        if (onesOdd != parity.odd) value |= Bit(parity.bit);
    }
    if (frame.marker) value |= Bit(frame.bits);
    return value;
}

}  // namespace tessera

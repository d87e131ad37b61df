#pragma once
// The bit frames of the card formats that have an encoder. Bits count from the last bit of the
// frame (bit 0) upward; facility code and hot stamp are unsigned binary numbers.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessera {

struct ParityBit {
    int bit = 0;
    bool odd = false;
    std::uint64_t covers = 0;  // the bits counted, as a mask
};

struct CardFrame {
    std::string_view code;
    int bits = 0;
    int fcLow = 0;
    int fcBits = 0;  // 0: the format has no facility code
    int idLow = 0;
    int idBits = 0;
    std::uint64_t fixedOnes = 0;
    std::vector<ParityBit> parity;  // in the order of computation
    bool marker = false;            // a 1 just above the frame

    std::uint64_t HotStampMax() const { return (std::uint64_t{1} << idBits) - 1; }
    std::uint64_t FacilityCodeMax() const { return (std::uint64_t{1} << fcBits) - 1; }
};

// nullptr for a format without an encoder.
const CardFrame* FindCardFrame(std::string_view CardFormat);

// The 48-bit card field: the frame with its parity bits, plus the marker where the format has
// one. The values must be within the frame's maxima.
std::uint64_t BuildCardField(const CardFrame& frame, std::uint64_t FacilityCode,
                             std::uint64_t HotStamp);

}  // namespace tessera

#pragma once
// Big-endian numbers in the payloads of the reader line protocols.

#include <array>
#include <cstdint>
#include <span>

#include "readers/HandReaderFrame.h"

namespace tessera::readers {

inline void Put16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

inline void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value >> 16));
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
}

// Reads fields in order; callers check the total size first, so reads stay in bounds.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint8_t Byte() { return bytes_[at_++]; }
    std::uint16_t Get16() {
        const unsigned high = Byte();
        return static_cast<std::uint16_t>((high << 8) | Byte());
    }
    std::uint32_t Get32() {
        const std::uint32_t high = Get16();
        return (high << 16) | Get16();
    }
    template <std::size_t N>
    std::array<std::uint8_t, N> Array() {
        std::array<std::uint8_t, N> out{};
        for (auto& byte : out) byte = Byte();
        return out;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace tessera::readers

#pragma once
// Frames of the hand reader line protocol (docs/protocols.md, "Hand reader line protocol"):
// start byte, unit address, command, 16-bit length, payload, checksum.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessera::readers {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kFrameStart = 0xA5;
constexpr std::uint8_t kHighestUnitAddress = 254;
constexpr std::size_t kMaxPayload = 4096;
// Start byte, address, command, two length bytes and the checksum.
constexpr std::size_t kFrameOverhead = 6;

struct Frame {
    std::uint8_t address = 0;
    std::uint8_t command = 0;
    Bytes payload;
    bool operator==(const Frame&) const = default;
};

// Throws std::invalid_argument for an address above 254 or a payload above kMaxPayload.
Bytes EncodeFrame(const Frame& frame);

enum class DecodeStatus { Complete, Incomplete, Malformed };

struct DecodedFrame {
    DecodeStatus status = DecodeStatus::Incomplete;
    Frame frame;
    std::size_t used = 0;  // bytes of the input the complete frame took
};

// Reads one frame from the start of bytes; never reads beyond them.
DecodedFrame DecodeFrame(std::span<const std::uint8_t> bytes);

}  // namespace tessera::readers

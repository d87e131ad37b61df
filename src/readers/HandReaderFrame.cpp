/*
 * Builds and parses hand reader frames. EncodeFrame writes the five header bytes, the payload and
 * the checksum. DecodeFrame checks a buffer's prefix in the same order, so it reports Incomplete
 * while more bytes could still make a frame and Malformed as soon as they cannot.
 */
#include "readers/HandReaderFrame.h"

#include <numeric>
#include <stdexcept>

namespace tessera::readers {

namespace {

// The checksum makes the bytes after the start byte add up to 0 modulo 256.
std::uint8_t Checksum(std::span<const std::uint8_t> covered) {
    const unsigned sum = std::accumulate(covered.begin(), covered.end(), 0u);
    // Example: covered bytes 0x01, 0x02, 0x00, 0x00 sum to 3, giving 0xFD; a low byte of 0 gives
    // 0x100, which the cast turns into 0.
    return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

DecodedFrame Decoded(DecodeStatus status) {
    DecodedFrame decoded;
    decoded.status = status;
    return decoded;
}

}  // namespace

Bytes EncodeFrame(const Frame& frame) {
    if (frame.address > kHighestUnitAddress) throw std::invalid_argument("unit address above 254");
    if (frame.payload.size() > kMaxPayload) throw std::invalid_argument("payload too long");
    // The length is written high byte first.
    const auto length = static_cast<std::uint16_t>(frame.payload.size());
    Bytes bytes;
    bytes.reserve(kFrameOverhead + frame.payload.size());
    for (const std::uint8_t header : {kFrameStart, frame.address, frame.command,
                                      static_cast<std::uint8_t>(length >> 8),
                                      static_cast<std::uint8_t>(length & 0xFF)}) {
        bytes.push_back(header);
    }
    bytes.insert(bytes.end(), frame.payload.begin(), frame.payload.end());
    // The checksum covers the address through the payload, not the start byte.
    bytes.push_back(Checksum(std::span(bytes).subspan(1)));
    return bytes;
}

DecodedFrame DecodeFrame(std::span<const std::uint8_t> bytes) {
    // An empty buffer is Incomplete, with used left at 0.
    if (bytes.empty()) return {};
    if (bytes[0] != kFrameStart) return Decoded(DecodeStatus::Malformed);
    // The address is checked as soon as it arrives, before the length is known.
    if (bytes.size() > 1 && bytes[1] > kHighestUnitAddress) return Decoded(DecodeStatus::Malformed);
    if (bytes.size() < 5) return {};
    const std::size_t length = (std::size_t{bytes[3]} << 8) | bytes[4];
    if (length > kMaxPayload) return Decoded(DecodeStatus::Malformed);
    const std::size_t total = kFrameOverhead + length;
    if (bytes.size() < total) return {};
    // total - 2 leaves out the start byte and the checksum byte: with no payload, covered is bytes
    // 1 to 4.
    const auto covered = bytes.subspan(1, total - 2);
    if (Checksum(covered) != bytes[total - 1]) return Decoded(DecodeStatus::Malformed);
    DecodedFrame decoded = Decoded(DecodeStatus::Complete);
    decoded.frame.address = bytes[1];
    decoded.frame.command = bytes[2];
    decoded.frame.payload.assign(bytes.begin() + 5, bytes.begin() + 5 + length);
    // used lets the caller drop exactly this frame and decode any bytes that follow it.
    decoded.used = total;
    return decoded;
}

}  // namespace tessera::readers

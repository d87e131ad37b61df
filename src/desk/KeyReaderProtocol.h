#pragma once
// The Tarnex key reader's side of the reader line protocol (docs/protocols.md, "Tarnex key
// reader"): one unit at address 0 answering one command.

#include <cstddef>
#include <cstdint>

#include "readers/HandReaderCommands.h"

namespace tessera::desk {

constexpr std::uint8_t kKeyReaderUnit = 0;
// Answered with the inserted key's number, or NoKeyYet while no key is in the reader.
constexpr std::uint8_t kReadKey = 0x41;
constexpr std::size_t kKeyBytes = 8;
constexpr auto kNoKeyYet = readers::AnswerStatus::Refused;

}  // namespace tessera::desk

#pragma once
// Command codes and answer statuses of the hand reader line protocol. An answer carries the
// request's command with kAnswerFlag set; its first payload byte is an AnswerStatus.

#include <cstdint>

namespace tessera::readers {

enum class Command : std::uint8_t {
    Identify = 0x01,
    GetReaderInfo = 0x02,
    SetTime = 0x03,
    GetSetup = 0x04,
    PutSetup = 0x05,
    SetTimeZoneTable = 0x06,
    ClearUsers = 0x07,
    EnterIdle = 0x08,
    SetBank = 0x09,
    GetBank = 0x0A,
    Resume = 0x0B,
    GetUser = 0x0C,
    GetEvent = 0x0D,
    EnrollUser = 0x0E,
    DeleteUser = 0x0F,
};

constexpr std::uint8_t kAnswerFlag = 0x80;

enum class AnswerStatus : std::uint8_t {
    Ok = 0x00,
    UnknownCommand = 0x01,
    BadPayload = 0x02,
    NotFound = 0x03,
    Refused = 0x04,
};

}  // namespace tessera::readers

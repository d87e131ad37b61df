#pragma once
// Reading an iButton through the QUIP programmer: a request file with a time stamp on the
// programmer's drive, the transfer tool sends the programmer away to wait for an iButton, and
// the drive comes back with an answer file carrying the same time stamp and the number.

#include <cstdint>
#include <optional>
#include <string>

#include "desk/DeskReadHooks.h"

namespace tessera {

class Ui;
class clsFacility;

inline constexpr const char* kIButtonRequestFile = "get12345.btn";
inline constexpr const char* kIButtonAnswerFile = "put12377.btn";

// The last 8 decimal digits of the seconds, zero-padded.
std::string IButtonTimeStamp(std::int64_t localSeconds);

// The iButton number read, or nullopt after telling the person why not.
std::optional<std::string> ReadIButtonFromProgrammer(const clsFacility& facility, Ui& ui,
                                                     const DeskReadHooks& hooks);

}  // namespace tessera

#pragma once
// The lock simulator's part as the QUIP programmer reading an iButton ("/e"): the drive goes
// away at once and a detached child brings it back after a delay, with an answer file holding
// the request's time stamp (or a stale one) and the iButton number.

#include <filesystem>
#include <string>

namespace tessera::sim {

struct ProgrammerPlay {
    std::string ibutton;  // empty: a standard sample key
    int delayMs = 1000;
    bool stale = false;  // the answer's time stamp differs from the request's
};

// The answer file's contents for the request's time stamp.
std::string ProgrammerAnswer(const std::string& requestStamp, const ProgrammerPlay& play);

// Takes the drive (a folder) away; throws std::runtime_error when it cannot.
void PlayProgrammerRead(const std::filesystem::path& drive, const ProgrammerPlay& play);

}  // namespace tessera::sim

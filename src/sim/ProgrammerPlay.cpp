/*
 * Plays the programmer reading an iButton. The drive folder is renamed aside, and a detached child
 * brings it back. After a delay the child writes the answer file into the renamed folder and
 * renames it to the drive again. The answer is the request's stamp, or the next stamp when stale,
 * followed by the iButton number.
 */
#include "sim/ProgrammerPlay.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "catalog/IButton.h"
#include "desk/ProgrammerRead.h"
#include "platform/Files.h"

namespace tessera::sim {
namespace fs = std::filesystem;
namespace {

constexpr std::int64_t kStampRange = 100000000;

std::string StaleStamp(const std::string& stamp) {
    // A stamp that is not exactly eight characters counts as 0. Adding one and wrapping at
    // 100000000 keeps the value in range, so 99999999 becomes 0.
    const auto value = stamp.size() == 8 ? std::stoll(stamp) : 0;
    return IButtonTimeStamp((value + 1) % kStampRange);
}

fs::path AwayFolder(const fs::path& drive) { return drive.string() + ".away"; }

// In the detached child: never returns.
[[noreturn]] void BringBack(const fs::path& drive, const std::string& answer, int delayMs) {
    // A new session and /dev/null on stdin, stdout and stderr detach the child from the caller's
    // terminal. _exit reports the rename result and skips the parent's exit handlers.
    setsid();
    const int nothing = open("/dev/null", O_RDWR);
    for (const int stream : {0, 1, 2}) dup2(nothing, stream);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    std::error_code error;
    {
        std::ofstream out(AwayFolder(drive) / kIButtonAnswerFile, std::ios::binary);
        out << answer;
    }
    fs::rename(AwayFolder(drive), drive, error);
    _exit(error ? 1 : 0);
}

}  // namespace

std::string ProgrammerAnswer(const std::string& requestStamp, const ProgrammerPlay& play) {
    const std::string number = play.ibutton.empty() ? MakeIButtonValue(1, 0x01) : play.ibutton;
    return (play.stale ? StaleStamp(requestStamp) : requestStamp) + number;
}

void PlayProgrammerRead(const fs::path& drive, const ProgrammerPlay& play) {
    std::error_code error;
    const fs::path request = drive / kIButtonRequestFile;
    // A missing request file answers as if it held stamp "00000000".
    const std::string stamp = fs::exists(request, error) ? ReadWholeFile(request) : "00000000";
    // The answer is built before the rename, while the request file is still at its drive path.
    const std::string answer = ProgrammerAnswer(stamp, play);
    fs::rename(drive, AwayFolder(drive), error);
    if (error)
        throw std::runtime_error("cannot take away " + drive.string() + ": " + error.message());
    const pid_t child = fork();
    if (child < 0) {
        // When fork fails, the drive is put back before throwing. The parent returns at once when
        // fork succeeds.
        fs::rename(AwayFolder(drive), drive, error);
        throw std::runtime_error("cannot start the programmer's return");
    }
    if (child == 0) BringBack(drive, answer, play.delayMs);
}

}  // namespace tessera::sim

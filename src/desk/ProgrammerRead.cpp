/*
 * Reads an iButton through a programmer that shows up as a drive. Old exchange files are cleared,
 * a request holding an 8-digit stamp is written, and the transfer tool sends the programmer away.
 * AwaitAnswer then polls up to 30 seconds for the drive to return. It removes the exchange files
 * and takes what follows a matching stamp in the answer.
 */
#include "desk/ProgrammerRead.h"

#include <ctime>
#include <filesystem>

#include "base/Facility.h"
#include "base/Texts.h"
#include "platform/Files.h"
#include "platform/ProcessRunner.h"
#include "platform/ProgrammerDrive.h"
#include "platform/Ui.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kStampDigits = 8;
constexpr std::size_t kIButtonDigits = 16;
constexpr DeskMilliseconds kProgrammerWait{30000};
constexpr DeskMilliseconds kProgrammerPoll{50};

// The UTC seconds plus the zone offset that localtime_r reports.
std::int64_t SystemLocalSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

// Errors are ignored, so a missing file is not a failure.
void RemoveExchangeFiles(const fs::path& drive) {
    std::error_code ignored;
    fs::remove(drive / kIButtonRequestFile, ignored);
    fs::remove(drive / kIButtonAnswerFile, ignored);
}

std::string StillPresentText() {
    std::string text;
    for (const char* line :
         {"Error Disconnecting QUIP programmer", "Please Disconnect Manually",
          "Wait for Read iButton Message on QUIP", "and Reconnect before reading an iButton",
          "Click OK before reading an iButton", "and after reconnecting the QUIP programmer"}) {
        text += (text.empty() ? "" : "\n") + Text(0, line);
    }
    return text;
}

// The answer file's contents; nothing when the drive came back without one.
std::optional<std::string> ReadAnswer(const fs::path& drive) {
    std::error_code error;
    if (!fs::is_regular_file(drive / kIButtonAnswerFile, error)) return std::nullopt;
    // A read that throws counts as no answer and ends in the timeout message.
    try {
        return ReadWholeFile(drive / kIButtonAnswerFile);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Restores the Read button however the exchange ends.
class WaitingCaption {
public:
    explicit WaitingCaption(const DeskReadHooks& hooks) : hooks_(hooks) {}
    ~WaitingCaption() { hooks_.waiting(false); }
    WaitingCaption(const WaitingCaption&) = delete;
    WaitingCaption& operator=(const WaitingCaption&) = delete;

private:
    const DeskReadHooks& hooks_;
};

// Waits for the drive to come back and takes the number from its answer file.
std::optional<std::string> AwaitAnswer(const clsFacility& facility, Ui& ui,
                                       const DeskReadHooks& hooks, const std::string& stamp) {
    hooks.waiting(true);
    // Made after waiting(true), so every return below turns the button back.
    WaitingCaption restore(hooks);
    std::optional<fs::path> drive;
    const WaitEnd end = WaitFor(
        {kProgrammerWait, kProgrammerPoll,
         [&] { return (drive = FindProgrammerDrive(facility.ProgrammerPath)).has_value(); },
         hooks.cancelled,
         [&](int left) {
             hooks.showValue(Text(0, "Touch iButton to QUIP Programmer  ") + std::to_string(left));
         }},
        hooks.clock);
    if (end == WaitEnd::Cancelled) {
        ui.Message(Text(0, "Cancelled"), "");
        return std::nullopt;
    }
    // A timed-out wait has no drive and so no answer. A drive that returns without the file gives
    // the same message, and its files are still removed.
    const auto answer = end == WaitEnd::Done ? ReadAnswer(*drive) : std::nullopt;
    if (drive) RemoveExchangeFiles(*drive);
    if (!answer) {
        ui.Message(Text(0, "Timeout attempting to read iButton"), "");
        return std::nullopt;
    }
    // Only an answer starting with this request's stamp is taken, so one left from another read is
    // refused. Up to 16 characters after the stamp are the iButton's.
    if (answer->compare(0, kStampDigits, stamp) != 0) {
        ui.Message(Text(0, "Invalid timestamp on iButton read file"), "");
        return std::nullopt;
    }
    ui.Message(Text(0, "iButton Successfully read"), "");
    return answer->substr(kStampDigits, kIButtonDigits);
}

}  // namespace

// The last 8 digits, zero-padded when shorter: 123456789 gives "23456789", and 1234 gives
// "00001234".
std::string IButtonTimeStamp(std::int64_t localSeconds) {
    std::string digits = std::to_string(localSeconds);
    if (digits.size() < kStampDigits) digits.insert(0, kStampDigits - digits.size(), '0');
    return digits.substr(digits.size() - kStampDigits);
}

std::optional<std::string> ReadIButtonFromProgrammer(const clsFacility& facility, Ui& ui,
                                                     const DeskReadHooks& hooks) {
    const auto drive = FindProgrammerDrive(facility.ProgrammerPath);
    if (!drive) {
        ui.Message(Text(0, "QUIP Programmer not detected"), "");
        return std::nullopt;
    }
    // Cleared first, so an earlier answer is never taken for this read.
    RemoveExchangeFiles(*drive);
    ui.Message(Text(0, "Touch iButton"), "");
    const std::string stamp =
        IButtonTimeStamp(hooks.localSeconds ? hooks.localSeconds() : SystemLocalSeconds());
    try {
        WriteNewFile(*drive / kIButtonRequestFile, stamp);
    } catch (const std::exception&) {
        ui.Message(Text(0, "QUIP Programmer not detected"), "");
        return std::nullopt;
    }
    // Sends the programmer away from the computer to wait for an iButton.
    const auto ran =
        RunAndWait(facility.TransferTool, {"/sp" + drive->string(), "/e"}, drive->parent_path());
    // On failure the request file is removed too.
    if (!ran) {
        RemoveExchangeFiles(*drive);
        ui.Message(Text(0, "No process created"), Text(0, "Error"), Icon::Critical);
        return std::nullopt;
    }
    // A drive still visible means the programmer did not leave; the person is warned, but the wait
    // goes on.
    if (FindProgrammerDrive(facility.ProgrammerPath))
        ui.Message(StillPresentText(), "", Icon::Exclamation);
    return AwaitAnswer(facility, ui, hooks, stamp);
}

}  // namespace tessera

/*
 * Reads a Tarnex key by sending the read-key command every 50 ms for up to 15 seconds.
 * ReadTarnexKey opens the configured port and hands the line to ReadTarnexKeyOn. That function
 * runs the wait through the window's hooks and then requires a standard key.
 */
#include "desk/KeyReader.h"

#include "base/Facility.h"
#include "base/Texts.h"
#include "catalog/HexBytes.h"
#include "desk/KeyReaderProtocol.h"
#include "model/CredentialRules.h"
#include "platform/Ui.h"
#include "readers/UnitLine.h"

namespace tessera {
namespace {

constexpr DeskMilliseconds kKeyWait{15000};
constexpr DeskMilliseconds kKeyPoll{50};

enum class Poll { Waiting, Read, Broken };

// One "read key" request: the key's number when one is in, Broken when the reader failed.
Poll PollReader(readers::UnitLine& line, std::string& key) {
    const auto answer = line.Call(desk::kKeyReaderUnit, desk::kReadKey);
    // A refusal carrying the no-key status means keep waiting. Any other failure, or an answer
    // that is not kKeyBytes long, is Broken, which also ends the wait.
    if (answer.result == readers::CallResult::Refused &&
        answer.status == static_cast<std::uint8_t>(desk::kNoKeyYet)) {
        return Poll::Waiting;
    }
    if (answer.result != readers::CallResult::Ok || answer.data.size() != desk::kKeyBytes)
        return Poll::Broken;
    key = BytesToHex(answer.data);
    return Poll::Read;
}

std::optional<std::string> UnableToRead(Ui& ui) {
    ui.Message(Text(0, "Unable To Read Key"), "", Icon::Exclamation);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadTarnexKey(const clsFacility& facility, Ui& ui,
                                         const DeskReadHooks& hooks) {
    readers::UnitLine line(readers::LinkOptions{facility.KeyReaderSerialDevice});
    ui.Message(Text(0, "Insert Key"), "");
    // Port n of the settings is device index n - 1; "Insert Key" is shown even when the port then
    // fails to open.
    if (!line.OpenSerial(line.SerialDevice(facility.ComPort - 1))) return UnableToRead(ui);
    return ReadTarnexKeyOn(line, ui, hooks);
}

std::optional<std::string> ReadTarnexKeyOn(readers::UnitLine& line, Ui& ui,
                                           const DeskReadHooks& hooks) {
    hooks.waiting(true);
    Poll state = Poll::Waiting;
    std::string key;
    const WaitEnd end = WaitFor(
        {kKeyWait, kKeyPoll, [&] { return (state = PollReader(line, key)) != Poll::Waiting; },
         hooks.cancelled,
         [&](int left) { hooks.showValue(Text(0, "Insert Key") + "  " + std::to_string(left)); }},
        hooks.clock);
    // The button is restored before any message is shown.
    hooks.waiting(false);
    if (end == WaitEnd::Cancelled) {
        ui.Message(Text(0, "Cancelled"), "");
        return std::nullopt;
    }
    if (end == WaitEnd::TimedOut) {
        ui.Message(Text(0, "Time out"), "");
        return std::nullopt;
    }
    // Broken ends the wait as Done, so it is told apart from a key here.
    if (state == Poll::Broken) return UnableToRead(ui);
    if (!IsStandardTarnexKey(ui, key)) return std::nullopt;
    return key;
}

}  // namespace tessera

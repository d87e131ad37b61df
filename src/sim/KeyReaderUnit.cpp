/*
 * Answers only frames addressed to the key reader unit. Each kReadKey poll is counted under the
 * mutex and answered with the key once the count passes after_, or with kNoKeyYet before then; any
 * other command gets UnknownCommand. Describe and Polls read the same counter under the same
 * mutex.
 */
#include "sim/KeyReaderUnit.h"

#include "catalog/HexBytes.h"
#include "desk/KeyReaderProtocol.h"

namespace tessera::sim {

using namespace readers;

KeyReaderUnit::KeyReaderUnit(std::optional<std::string> key, int after) : after_(after) {
    if (key) key_ = HexToBytes(*key);
}

std::optional<Frame> KeyReaderUnit::Answer(const Frame& request) {
    if (request.address != desk::kKeyReaderUnit) return std::nullopt;
    std::lock_guard lock(mutex_);
    Bytes payload{static_cast<std::uint8_t>(AnswerStatus::UnknownCommand)};
    if (request.command == desk::kReadKey) {
        ++polls_;
        // With after = 2, polls 1 and 2 are answered "no key" and poll 3 onward carries the key;
        // without a key, every poll is answered "no key".
        const bool present = key_ && polls_ > after_;
        payload = {static_cast<std::uint8_t>(present ? AnswerStatus::Ok : desk::kNoKeyYet)};
        if (present) payload.insert(payload.end(), key_->begin(), key_->end());
    }
    return Frame{request.address, static_cast<std::uint8_t>(request.command | kAnswerFlag),
                 std::move(payload)};
}

std::string KeyReaderUnit::Describe() const {
    std::lock_guard lock(mutex_);
    std::string state = "polls " + std::to_string(polls_) + "\n";
    if (key_) state += "key " + BytesToHex(*key_) + "\n";
    return state;
}

int KeyReaderUnit::Polls() const {
    std::lock_guard lock(mutex_);
    return polls_;
}

}  // namespace tessera::sim

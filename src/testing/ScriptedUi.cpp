/*
 * Stands in for the user interface in tests. Every message, prompt and chooser is logged to shown_
 * before its answer is taken from a first-in-first-out queue, so a test can check both what was
 * shown and in what order. Questions and input, file and folder requests each consume one queued
 * entry and throw logic_error when none is left.
 */
#include "testing/ScriptedUi.h"

#include <stdexcept>

namespace tessera {

std::vector<std::string> ScriptedUi::texts() const {
    std::vector<std::string> result;
    for (const auto& s : shown_) result.push_back(s.text);
    return result;
}

Answer ScriptedUi::MsgBox(const std::string& text, Buttons buttons, Icon,
                          const std::string& title) {
    shown_.push_back({title, text});
    // Only a question consumes an answer; any other message counts as acknowledged with OK.
    if (!IsQuestion(buttons)) return Answer::OK;
    if (answers_.empty()) {
        throw std::logic_error("ScriptedUi: no answer queued for question '" + title +
                               "': " + text);
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedUi::NextInput(const std::string& title,
                                                 const std::string& prompt) {
    shown_.push_back({title, prompt});
    if (inputs_.empty()) {
        throw std::logic_error("ScriptedUi: no input queued for '" + title + "': " + prompt);
    }
    auto input = inputs_.front();
    inputs_.pop_front();
    return input;
}

std::optional<std::string> ScriptedUi::InputBox(const std::string& prompt, const std::string& title,
                                                const std::string&) {
    return NextInput(title, prompt);
}

// The filter is logged as the shown text, and a queued nullopt becomes a cancelled choice.
std::optional<std::filesystem::path> ScriptedUi::ChooseFile(const std::string& title,
                                                            const std::string& filter, bool) {
    auto input = NextInput(title, filter);
    if (!input) return std::nullopt;
    return std::filesystem::path(*input);
}

std::optional<std::filesystem::path> ScriptedUi::ChooseFolder(const std::string& title) {
    auto input = NextInput(title, "");
    if (!input) return std::nullopt;
    return std::filesystem::path(*input);
}

void ScriptedUi::Progress(const std::string& text, double) { progress_.push_back(text); }

// The path is logged even when the scripted system cannot show it.
bool ScriptedUi::ShowDocument(const std::filesystem::path& document) {
    documents_.push_back(document);
    return canShowDocuments_;
}

}  // namespace tessera

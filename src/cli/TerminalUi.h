#pragma once
// Ui on the terminal: messages go to stderr; questions are answered by --yes/--no, at the
// prompt when stdin is a terminal, or end the command when neither is possible.

#include <deque>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/ProgressLine.h"
#include "platform/Ui.h"

namespace tessera::cli {

enum class PresetAnswer { None, Yes, No };

// Thrown when a question cannot be answered; the command ends with a non-zero exit.
class UnansweredQuestion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the stream is the program's stdout or stderr, and that a terminal.
bool IsTerminal(const std::ostream& stream);

class TerminalUi : public Ui {
public:
    // Messages and prompts go to err, the paths of shown documents to out.
    TerminalUi(PresetAnswer preset, std::vector<std::string> inputs, std::ostream& out,
               std::ostream& err);

    Answer MsgBox(const std::string& text, Buttons buttons, Icon icon,
                  const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::filesystem::path> ChooseFile(const std::string& title,
                                                    const std::string& filter,
                                                    bool forSaving) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title) override;
    void Progress(const std::string& text, double fraction) override;
    bool CancelRequested() const override;
    // Prints the document's path; with SetOpenDocuments(true) also opens it with xdg-open.
    bool ShowDocument(const std::filesystem::path& document) override;
    void SetOpenDocuments(bool open) { openDocuments_ = open; }

    // A question about a matter of its own, found by its title (by its text when untitled), is
    // answered so here and never by --yes/--no; after No the hint, if any, is shown. The Tarnex
    // conversion is one from the start, answered No.
    void AnswerOwnQuestion(const std::string& titleOrText, bool yes, std::string hintAfterNo = {});
    // The question is the command's own again.
    void LetCommandAnswer(const std::string& titleOrText) { ownAnswers_.erase(titleOrText); }

    // A password typed without echo (or read from a pipe); nullopt when there is no input.
    std::optional<std::string> ReadSecret(const std::string& prompt);
    // Whether stdin is a terminal a person can answer at.
    bool Interactive() const { return interactive_; }

private:
    Answer AskOnTerminal(const std::string& question, Buttons buttons);
    std::optional<std::string> NextInput(const std::string& title, const std::string& prompt);

    struct OwnAnswer {
        bool yes;
        std::string hintAfterNo;
    };
    std::map<std::string, OwnAnswer> ownAnswers_;
    PresetAnswer preset_;
    std::deque<std::string> inputs_;
    std::ostream& out_;
    std::ostream& err_;
    bool interactive_;
    ProgressLine progress_;
    bool openDocuments_ = false;
};

}  // namespace tessera::cli

/*
 * Implements the Ui interface on the terminal, writing every message, question and prompt to err.
 * A question is settled in a fixed order: an answer registered for that question, then the
 * --yes/--no preset, then a y/n prompt when stdin is a terminal; with none of these,
 * UnansweredQuestion is thrown. Text inputs come first from the queued inputs, then from stdin. A
 * failed read that happens while a stop signal is noted becomes StopRequested. The progress line
 * is cleared before anything else is written.
 */
#include "cli/TerminalUi.h"

#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "base/Texts.h"
#include "cli/StopRequested.h"
#include "cli/WindowHints.h"
#include "platform/StopSignals.h"
#include "platform/TextUtil.h"

namespace tessera::cli {
namespace {

// The button set's affirmative answer: OK, Retry for both retry sets, and Yes otherwise.
Answer Positive(Buttons buttons) {
    switch (buttons) {
        case Buttons::OKCancel:
            return Answer::OK;
        case Buttons::AbortRetryIgnore:
        case Buttons::RetryCancel:
            return Answer::Retry;
        default:
            return Answer::Yes;
    }
}

// The negative counterpart; for AbortRetryIgnore it is Abort, so Ignore is never returned.
Answer Negative(Buttons buttons) {
    switch (buttons) {
        case Buttons::OKCancel:
        case Buttons::RetryCancel:
            return Answer::Cancel;
        case Buttons::AbortRetryIgnore:
            return Answer::Abort;
        default:
            return Answer::No;
    }
}

std::string Shown(const std::string& title, const std::string& text) {
    return title.empty() ? text : title + ": " + text;
}

// Runs the desktop's opener with an argument list, never through a shell.
bool OpenWithDesktop(const std::filesystem::path& document) {
    // posix_spawnp looks the program up on PATH; the program name also fills argv[0].
    std::string program = "xdg-open";
    // Absolute, so that the path can never be read as an option.
    std::string argument = std::filesystem::absolute(document).string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // No shell is involved, so spaces or shell characters in the path reach the opener as part of
    // one argument; the current environment is passed on.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    // The wait is retried on EINTR because the stop handlers are installed without SA_RESTART and
    // can interrupt it.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // Success only when the opener exits normally with status 0; being killed by a signal counts
    // as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A line from stdin; false at its end. A stop signal during the wait ends the command.
bool ReadLine(std::string& line) {
    if (std::getline(std::cin, line)) return true;
    // A failed getline while a stop signal is noted means the wait was interrupted rather than
    // that input ended.
    if (StopSignal() != 0) throw StopRequested();
    return false;
}

}  // namespace

bool IsTerminal(const std::ostream& stream) {
    // Compares addresses, so only std::cout and std::cerr themselves can count; any other stream
    // gives false.
    if (&stream == &std::cout) return isatty(STDOUT_FILENO);
    if (&stream == &std::cerr) return isatty(STDERR_FILENO);
    return false;
}

TerminalUi::TerminalUi(PresetAnswer preset, std::vector<std::string> inputs, std::ostream& out,
                       std::ostream& err)
    : preset_(preset),
      inputs_(inputs.begin(), inputs.end()),
      out_(out),
      err_(err),
      interactive_(isatty(STDIN_FILENO)),
      progress_(err, IsTerminal(err)) {
    // It deletes every Tarnex key and its rights: never a side effect of another command.
    AnswerOwnQuestion(Text(0, "Corvane Electronic Programmable Deadbolt Conversion"), false,
                      "  tessera facility convert-tarnex converts them");
}

void TerminalUi::AnswerOwnQuestion(const std::string& titleOrText, bool yes,
                                   std::string hintAfterNo) {
    // operator[] replaces any earlier answer registered under the same title or text.
    ownAnswers_[titleOrText] = {yes, std::move(hintAfterNo)};
}

Answer TerminalUi::MsgBox(const std::string& text, Buttons buttons, Icon,
                          const std::string& title) {
    progress_.Clear();
    const std::string shown = Shown(title, text);
    // A message that asks nothing is printed, along with its command hint if one exists, and
    // answered OK without consulting anything else.
    if (!IsQuestion(buttons)) {
        err_ << shown << "\n";
        if (const auto command = CommandForWindowMessage(text)) err_ << *command << "\n";
        return Answer::OK;
    }
    // The key is the title, or the text when there is no title; it must equal the string given to
    // AnswerOwnQuestion.
    if (const auto own = ownAnswers_.find(title.empty() ? text : title); own != ownAnswers_.end()) {
        err_ << shown << " -> " << (own->second.yes ? "yes" : "no") << "\n";
        if (!own->second.yes && !own->second.hintAfterNo.empty())
            err_ << own->second.hintAfterNo << "\n";
        return own->second.yes ? Positive(buttons) : Negative(buttons);
    }
    if (preset_ != PresetAnswer::None) {
        const Answer answer = preset_ == PresetAnswer::Yes ? Positive(buttons) : Negative(buttons);
        err_ << shown << " -> " << (preset_ == PresetAnswer::Yes ? "yes" : "no") << "\n";
        return answer;
    }
    // Thrown before any prompt is written, so a run without a terminal never blocks waiting for an
    // answer.
    if (!interactive_) throw UnansweredQuestion(shown);
    return AskOnTerminal(shown, buttons);
}

Answer TerminalUi::AskOnTerminal(const std::string& question, Buttons buttons) {
    // Repeats until the reply is y, yes, n or no, ignoring case and surrounding spaces, so "Yes "
    // is accepted.
    for (;;) {
        err_ << question << " [y/n] " << std::flush;
        std::string reply;
        // At the end of input, for example after Ctrl-D, the question stays unanswered and the
        // command ends.
        if (!ReadLine(reply)) throw UnansweredQuestion(question);
        const std::string answer = ToLowerAscii(Trim(reply));
        if (answer == "y" || answer == "yes") return Positive(buttons);
        if (answer == "n" || answer == "no") return Negative(buttons);
    }
}

std::optional<std::string> TerminalUi::NextInput(const std::string& title,
                                                 const std::string& prompt) {
    progress_.Clear();
    // Queued inputs are used one per call, before any prompt and even when stdin is not a
    // terminal.
    if (!inputs_.empty()) {
        std::string input = inputs_.front();
        inputs_.pop_front();
        return input;
    }
    const std::string shown = Shown(title, prompt);
    if (!interactive_) throw UnansweredQuestion(shown);
    err_ << shown << " " << std::flush;
    std::string reply;
    // Unlike a question, an input at the end of stdin just returns nullopt.
    if (!ReadLine(reply)) return std::nullopt;
    return reply;
}

std::optional<std::string> TerminalUi::InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) {
    auto input = NextInput(title, prompt);
    // An empty reply takes the default; nullopt is passed through unchanged.
    if (input && input->empty()) return defaultText;
    return input;
}

std::optional<std::filesystem::path> TerminalUi::ChooseFile(const std::string& title,
                                                            const std::string& filter, bool) {
    // The filter serves as the prompt text, and the forSaving flag is not used.
    auto input = NextInput(title, filter);
    if (!input || input->empty()) return std::nullopt;
    return std::filesystem::path(*input);
}

std::optional<std::filesystem::path> TerminalUi::ChooseFolder(const std::string& title) {
    auto input = NextInput(title, "");
    if (!input || input->empty()) return std::nullopt;
    return std::filesystem::path(*input);
}

void TerminalUi::Progress(const std::string& text, double fraction) {
    progress_.Show(text, fraction);
}

std::optional<std::string> TerminalUi::ReadSecret(const std::string& prompt) {
    progress_.Clear();
    termios saved{};
    // Echo is turned off only when stdin is a terminal whose attributes could be read; from a pipe
    // no prompt is shown and the line is read as it is.
    const bool terminal = interactive_ && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH drops any input typed ahead before the prompt appears.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        err_ << prompt << std::flush;
    }
    std::string secret;
    const bool read = static_cast<bool>(std::getline(std::cin, secret));
    if (terminal) {
        // The saved attributes are restored before the result is checked, so echo comes back on
        // even when a stop signal ends the read.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // Adds the newline that the Enter key did not echo.
        err_ << "\n";
    }
    if (!read && StopSignal() != 0) throw StopRequested();
    if (!read) return std::nullopt;
    return secret;
}

bool TerminalUi::ShowDocument(const std::filesystem::path& document) {
    progress_.Clear();
    out_ << document.string() << "\n" << std::flush;
    // Returns true without opening anything unless SetOpenDocuments(true) was called; otherwise it
    // returns whether the opener succeeded.
    return !openDocuments_ || OpenWithDesktop(document);
}

bool TerminalUi::CancelRequested() const { return StopSignal() != 0; }

}  // namespace tessera::cli

#pragma once
// The one way the core talks to the person: message boxes, input, choosers, progress.
// The GUI implements it with dialogs, the CLI on the terminal, tests with ScriptedUi.

#include <filesystem>
#include <optional>
#include <string>

namespace tessera {

// YesNoDestroys: Yes and No to a question whose Yes destroys something, so No is the default.
enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, YesNoDestroys };
enum class Icon { None, Critical, Question, Exclamation, Information };

// Values as the logs print them.
enum class Answer : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class Ui {
public:
    virtual ~Ui() = default;

    virtual Answer MsgBox(const std::string& text, Buttons buttons, Icon icon,
                          const std::string& title) = 0;
    // nullopt when the person cancels.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    virtual std::optional<std::filesystem::path> ChooseFile(const std::string& title,
                                                            const std::string& filter,
                                                            bool forSaving) = 0;
    virtual std::optional<std::filesystem::path> ChooseFolder(const std::string& title) = 0;
    // fraction in [0, 1]; a negative fraction means "busy, amount unknown".
    virtual void Progress(const std::string& text, double fraction) = 0;
    // True once the person asked to stop long work (Esc in the GUI, Ctrl-C in the CLI).
    virtual bool CancelRequested() const = 0;

    // Shows a document (a report page) with the system's handler or a viewer of its own.
    // False when there is no way to show it.
    virtual bool ShowDocument(const std::filesystem::path&) { return false; }

    // The desktop program's status line; elsewhere nothing. Empty text gives it back to what it
    // shows of its own.
    virtual void ShowStatus(const std::string&) {}

    virtual void BeginWait() {}
    virtual void EndWait() {}

    // A plain message with only an OK button.
    void Message(const std::string& text, const std::string& title, Icon icon = Icon::None);
};

// Shows the wait cursor for the lifetime of the object.
class WaitCursor {
public:
    explicit WaitCursor(Ui& ui) : ui_(ui) { ui_.BeginWait(); }
    ~WaitCursor() { ui_.EndWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Ui& ui_;
};

// True when the buttons ask a question rather than only acknowledge a message.
bool IsQuestion(Buttons buttons);

}  // namespace tessera

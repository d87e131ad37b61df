#pragma once
// Ui for tests: replays queued answers and records everything shown, in order.
// A plain OK message needs no queued answer; a question without one is a test error.

#include <deque>
#include <vector>

#include "platform/Ui.h"

namespace tessera {

class ScriptedUi : public Ui {
public:
    struct Shown {
        std::string title;
        std::string text;
        bool operator==(const Shown&) const = default;
    };

    void QueueAnswer(Answer answer) { answers_.push_back(answer); }
    // nullopt scripts a cancelled input box or chooser.
    void QueueInput(std::optional<std::string> input) { inputs_.push_back(std::move(input)); }
    void SetCancelRequested(bool cancel) { cancel_ = cancel; }
    // false scripts a system without a handler for documents.
    void SetCanShowDocuments(bool can) { canShowDocuments_ = can; }

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<std::string> texts() const;
    const std::vector<std::string>& progress() const { return progress_; }
    const std::vector<std::string>& statuses() const { return statuses_; }
    const std::vector<std::filesystem::path>& documents() const { return documents_; }
    bool AllAnswersUsed() const { return answers_.empty() && inputs_.empty(); }

    Answer MsgBox(const std::string& text, Buttons buttons, Icon icon,
                  const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::filesystem::path> ChooseFile(const std::string& title,
                                                    const std::string& filter,
                                                    bool forSaving) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title) override;
    void Progress(const std::string& text, double fraction) override;
    bool CancelRequested() const override { return cancel_; }
    bool ShowDocument(const std::filesystem::path& document) override;
    void ShowStatus(const std::string& text) override { statuses_.push_back(text); }

private:
    std::optional<std::string> NextInput(const std::string& title, const std::string& prompt);

    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> inputs_;
    std::vector<Shown> shown_;
    std::vector<std::string> progress_;
    std::vector<std::string> statuses_;
    std::vector<std::filesystem::path> documents_;
    bool cancel_ = false;
    bool canShowDocuments_ = true;
};

}  // namespace tessera

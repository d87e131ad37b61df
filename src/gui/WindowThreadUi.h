#pragma once
// The Ui a job on a worker thread talks to: each question goes to the window's Ui on the
// window's thread and the job waits for the answer; progress is posted without waiting (only
// the latest step is shown), and Cancel is read from a flag the window's thread keeps current.

#include <QObject>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Ui.h"

namespace tessera::gui {

class WindowThreadUi : public Ui {
public:
    explicit WindowThreadUi(Ui& window) : window_(window) {}

    Answer MsgBox(const std::string& text, Buttons buttons, Icon icon,
                  const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::filesystem::path> ChooseFile(const std::string& title,
                                                    const std::string& filter,
                                                    bool forSaving) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title) override;
    void Progress(const std::string& text, double fraction) override;
    bool CancelRequested() const override { return cancelled_; }
    bool ShowDocument(const std::filesystem::path& document) override;
    void ShowStatus(const std::string& text) override;
    void BeginWait() override;
    void EndWait() override;

    // On the window's thread: shows the step still posted and reads the window's Cancel.
    void Refresh();

private:
    struct Step {
        std::string text;
        double fraction;
    };

    Ui& window_;
    QObject context_;  // lives on the window's thread; posted steps die with it
    std::mutex stepLock_;
    std::optional<Step> postedStep_;
    std::atomic<bool> cancelled_ = false;
};

}  // namespace tessera::gui

#pragma once
// A Ui that shows a long run's progress inside the window that started it, and answers the
// run's cancel question from that window's Cancel; every other message goes on to the Ui
// the window was given.

#include <functional>

#include "platform/Ui.h"

namespace tessera::gui {

class InWindowProgressUi : public Ui {
public:
    using ShowProgress = std::function<void(const std::string& text, double fraction)>;

    InWindowProgressUi(Ui& inner, ShowProgress show, const bool& cancelled)
        : inner_(inner), show_(std::move(show)), cancelled_(cancelled) {}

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
    void BeginWait() override { inner_.BeginWait(); }
    void EndWait() override { inner_.EndWait(); }

private:
    Ui& inner_;
    ShowProgress show_;
    const bool& cancelled_;
};

}  // namespace tessera::gui

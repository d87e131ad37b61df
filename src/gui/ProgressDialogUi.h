#pragma once
// A Ui for one long run started from a window: its progress shows in a progress dialog of that
// window, whose Cancel (or Esc) asks the run to stop; every message goes on to the window's Ui.

#include <QProgressDialog>
#include <memory>

#include "platform/Ui.h"

namespace tessera::gui {

class ProgressDialogUi : public Ui {
public:
    ProgressDialogUi(Ui& messages, QWidget* window);
    ~ProgressDialogUi() override;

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
    bool ShowDocument(const std::filesystem::path& document) override;
    void BeginWait() override { messages_.BeginWait(); }
    void EndWait() override { messages_.EndWait(); }

private:
    QProgressDialog& Dialog();

    Ui& messages_;
    QWidget* window_;
    std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace tessera::gui

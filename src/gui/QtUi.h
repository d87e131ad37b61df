#pragma once
// Ui in the desktop program: message boxes with the core's exact titles, texts and buttons,
// input boxes, file and folder choosers, a progress dialog whose Cancel asks long work to
// stop, the wait cursor and the system's browser for documents.

#include <QPointer>
#include <QProgressDialog>

#include "platform/Ui.h"

class QWidget;

namespace tessera::gui {

class QtUi : public Ui {
public:
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    // Dialogs are centred on the window that raised them, else on this window.
    void SetParent(QWidget* parent) { parent_ = parent; }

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
    // On the main window's status bar.
    void ShowStatus(const std::string& text) override;
    void BeginWait() override;
    void EndWait() override;

    // Ends the progress dialog of a finished run.
    void EndProgress();

private:
    QWidget* Owner() const;

    QWidget* parent_;
    QPointer<QProgressDialog> progress_;
    bool cancelled_ = false;
};

// The core's filter form "Text (*.txt)|*.txt|All Files (*.*)|*.*" as Qt lists it:
// "Text (*.txt);;All Files (*.*)".
QString QtFilter(const std::string& filter);

}  // namespace tessera::gui

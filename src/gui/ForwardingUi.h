#pragma once
// A Ui that passes every call on to another Ui; the windows' run adapters derive from it and
// show the progress of a run themselves.

#include "platform/Ui.h"

namespace tessera::gui {

class ForwardingUi : public Ui {
public:
    explicit ForwardingUi(Ui& inner) : inner_(inner) {}

    Answer MsgBox(const std::string& text, Buttons buttons, Icon icon,
                  const std::string& title) override {
        return inner_.MsgBox(text, buttons, icon, title);
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        return inner_.InputBox(prompt, title, defaultText);
    }
    std::optional<std::filesystem::path> ChooseFile(const std::string& title,
                                                    const std::string& filter,
                                                    bool forSaving) override {
        return inner_.ChooseFile(title, filter, forSaving);
    }
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title) override {
        return inner_.ChooseFolder(title);
    }
    void Progress(const std::string& text, double fraction) override {
        inner_.Progress(text, fraction);
    }
    bool CancelRequested() const override { return inner_.CancelRequested(); }
    bool ShowDocument(const std::filesystem::path& document) override {
        return inner_.ShowDocument(document);
    }
    void ShowStatus(const std::string& text) override { inner_.ShowStatus(text); }
    void BeginWait() override { inner_.BeginWait(); }
    void EndWait() override { inner_.EndWait(); }

protected:
    Ui& inner_;
};

}  // namespace tessera::gui

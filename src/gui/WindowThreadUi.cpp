#include "gui/WindowThreadUi.h"

#include "gui/WindowThread.h"

namespace tessera::gui {

Answer WindowThreadUi::MsgBox(const std::string& text, Buttons buttons, Icon icon,
                              const std::string& title) {
    return OnWindowThread(&context_,
                          [&] { return window_.MsgBox(text, buttons, icon, title); });
}

std::optional<std::string> WindowThreadUi::InputBox(const std::string& prompt,
                                                    const std::string& title,
                                                    const std::string& defaultText) {
    return OnWindowThread(&context_,
                          [&] { return window_.InputBox(prompt, title, defaultText); });
}

std::optional<std::filesystem::path> WindowThreadUi::ChooseFile(const std::string& title,
                                                                const std::string& filter,
                                                                bool forSaving) {
    return OnWindowThread(&context_,
                          [&] { return window_.ChooseFile(title, filter, forSaving); });
}

std::optional<std::filesystem::path> WindowThreadUi::ChooseFolder(const std::string& title) {
    return OnWindowThread(&context_, [&] { return window_.ChooseFolder(title); });
}

// A job may report thousands of steps a second; the window shows the latest when it can.
void WindowThreadUi::Progress(const std::string& text, double fraction) {
    {
        const std::lock_guard lock(stepLock_);
        const bool posted = postedStep_.has_value();
        postedStep_ = Step{text, fraction};
        if (posted) return;
    }
    if (OnWindowThreadNow()) {
        Refresh();
        return;
    }
    QMetaObject::invokeMethod(&context_, [this] { Refresh(); }, Qt::QueuedConnection);
}

void WindowThreadUi::Refresh() {
    if (!OnWindowThreadNow()) {
        OnWindowThread(&context_, [this] { Refresh(); });
        return;
    }
    std::optional<Step> step;
    {
        const std::lock_guard lock(stepLock_);
        step.swap(postedStep_);
    }
    if (step) window_.Progress(step->text, step->fraction);
    cancelled_ = window_.CancelRequested();
}

bool WindowThreadUi::ShowDocument(const std::filesystem::path& document) {
    return OnWindowThread(&context_, [&] { return window_.ShowDocument(document); });
}

void WindowThreadUi::ShowStatus(const std::string& text) {
    OnWindowThread(&context_, [&] { window_.ShowStatus(text); });
}

void WindowThreadUi::BeginWait() {
    OnWindowThread(&context_, [this] { window_.BeginWait(); });
}

void WindowThreadUi::EndWait() {
    OnWindowThread(&context_, [this] { window_.EndWait(); });
}

}  // namespace tessera::gui

#pragma once
// A Ui that passes every call on to another Ui; the windows' run adapters derive from it and
// show the progress of a run themselves, and a worker's Ui passes the calls to the window's
// thread.

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/Ui.h"

namespace tessera::gui {

class ForwardingUi : public Ui {
public:
    explicit ForwardingUi(Ui& inner) : inner_(inner) {}

    Answer MsgBox(const std::string& text, Buttons buttons, Icon icon,
                  const std::string& title) override {
        return Passed([&] { return inner_.MsgBox(text, buttons, icon, title); });
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        return Passed([&] { return inner_.InputBox(prompt, title, defaultText); });
    }
    std::optional<std::filesystem::path> ChooseFile(const std::string& title,
                                                    const std::string& filter,
                                                    bool forSaving) override {
        return Passed([&] { return inner_.ChooseFile(title, filter, forSaving); });
    }
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title) override {
        return Passed([&] { return inner_.ChooseFolder(title); });
    }
    void Progress(const std::string& text, double fraction) override {
        Passed([&] { inner_.Progress(text, fraction); });
    }
    bool CancelRequested() const override { return inner_.CancelRequested(); }
    bool ShowDocument(const std::filesystem::path& document) override {
        return Passed([&] { return inner_.ShowDocument(document); });
    }
    void ShowStatus(const std::string& text) override {
        Passed([&] { inner_.ShowStatus(text); });
    }
    void BeginWait() override {
        Passed([this] { inner_.BeginWait(); });
    }
    void EndWait() override {
        Passed([this] { inner_.EndWait(); });
    }

protected:
    // Makes one call to the inner Ui; a Ui used from another thread makes it where the inner
    // one lives.
    virtual void Pass(const std::function<void()>& call) { call(); }

    Ui& inner_;

private:
    template <typename Call>
    auto Passed(Call&& call) -> std::invoke_result_t<Call> {
        using Result = std::invoke_result_t<Call>;
        if constexpr (std::is_void_v<Result>) {
            Pass(call);
        } else {
            std::optional<Result> result;
            Pass([&] { result.emplace(call()); });
            return std::move(*result);
        }
    }
};

}  // namespace tessera::gui

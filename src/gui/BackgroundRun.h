#pragma once
// Long work (generation, import, audit collection) runs on a worker thread while the window's
// event loop goes on: the windows repaint, Cancel answers at once, and no command can start a
// second run meanwhile. The job talks to the person through the Ui it is given, whose every
// call is carried to the window's thread.

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

#include "platform/Ui.h"

class QWidget;

namespace tessera::gui {

// True while a run is going on: work that would touch the facility from the window's thread
// (timers, watchers) waits for the next turn.
bool BackgroundRunActive();

// Runs job on a worker thread and returns when it has ended. Until then, the windows open at
// the start take no input except stillAnswers (a Cancel button), while windows opened during
// the run (its progress, its questions) do.
void RunInBackground(Ui& window, const std::function<void(Ui&)>& job,
                     QWidget* stillAnswers = nullptr);

template <typename Job>
auto RunInBackground(Ui& window, Job&& job, QWidget* stillAnswers = nullptr)
    -> std::invoke_result_t<Job, Ui&>
    requires(!std::is_void_v<std::invoke_result_t<Job, Ui&>>)
{
    std::optional<std::invoke_result_t<Job, Ui&>> result;
    RunInBackground(window, std::function<void(Ui&)>([&](Ui& ui) { result.emplace(job(ui)); }),
                    stillAnswers);
    return std::move(*result);
}

}  // namespace tessera::gui

#pragma once
// Runs a piece of work on the window's thread and waits for its result: how a job on a worker
// thread asks a question or shows something, since widgets live on the window's thread only.

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <optional>
#include <type_traits>

namespace tessera::gui {

inline bool OnWindowThreadNow() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// context must live on the window's thread; the call is dropped if it is deleted first.
template <typename Work>
auto OnWindowThread(QObject* context, Work&& work) -> std::invoke_result_t<Work> {
    using Result = std::invoke_result_t<Work>;
    if (OnWindowThreadNow()) return work();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(context, work, Qt::BlockingQueuedConnection);
    } else {
        std::optional<Result> result;
        QMetaObject::invokeMethod(
            context, [&] { result.emplace(work()); }, Qt::BlockingQueuedConnection);
        return std::move(*result);
    }
}

}  // namespace tessera::gui

#include "gui/BackgroundRun.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <thread>
#include <vector>

#include "gui/WindowThreadUi.h"

namespace tessera::gui {
namespace {

bool running = false;

// Cancel is read this often when the job reports no step meanwhile.
constexpr int kCancelPollMs = 50;

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

// Keeps the windows that were open when the run started from starting anything else, or
// from being closed under it.
class InputGate : public QObject {
public:
    explicit InputGate(QWidget* stillAnswers) : stillAnswers_(stillAnswers) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) openAtStart_.emplace_back(window);
        }
        qApp->installEventFilter(this);
    }
    ~InputGate() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!IsInput(event->type()) || Answers(target)) return false;
        event->ignore();
        return true;
    }

private:
    bool Answers(QObject* target) const {
        // Input reaches a native window before its widgets: the widget is where it is judged.
        if (target->isWindowType()) return true;
        // A shortcut goes to its action or shortcut object, which belongs to a widget's window.
        auto* widget = qobject_cast<QWidget*>(target->isWidgetType() ? target : target->parent());
        if (!widget) return false;
        if (stillAnswers_ && (widget == stillAnswers_ || stillAnswers_->isAncestorOf(widget)))
            return true;
        for (const QPointer<QWidget>& window : openAtStart_) {
            if (window == widget->window()) return false;
        }
        return true;
    }

    QPointer<QWidget> stillAnswers_;
    std::vector<QPointer<QWidget>> openAtStart_;
};

}  // namespace

bool BackgroundRunActive() { return running; }

void RunInBackground(Ui& window, const std::function<void(Ui&)>& job, QWidget* stillAnswers) {
    if (running) {  // a question of a run cannot start another; the job runs where it is
        job(window);
        return;
    }
    running = true;
    WindowThreadUi workerUi(window);
    InputGate gate(stillAnswers);
    QEventLoop loop;
    QTimer cancelPoll;
    QObject::connect(&cancelPoll, &QTimer::timeout, [&] { workerUi.Refresh(); });
    cancelPoll.start(kCancelPollMs);
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            job(workerUi);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    workerUi.Refresh();  // the last step reported
    running = false;
    if (failure) std::rethrow_exception(failure);
}

}  // namespace tessera::gui

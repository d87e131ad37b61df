#include "gui/QtUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QUrl>

#include "gui/QtText.h"
#include "gui/frmUnopenedFile.h"
#include "platform/StopSignals.h"
#include "platform/TextUtil.h"

namespace tessera::gui {
namespace {

QMessageBox::Icon QtIcon(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    Answer answer;
};

std::vector<ButtonAnswer> ButtonsOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::OKCancel:
            return {{QMessageBox::Ok, Answer::OK}, {QMessageBox::Cancel, Answer::Cancel}};
        case Buttons::AbortRetryIgnore:
            return {{QMessageBox::Abort, Answer::Abort},
                    {QMessageBox::Retry, Answer::Retry},
                    {QMessageBox::Ignore, Answer::Ignore}};
        case Buttons::YesNoCancel:
            return {{QMessageBox::Yes, Answer::Yes},
                    {QMessageBox::No, Answer::No},
                    {QMessageBox::Cancel, Answer::Cancel}};
        case Buttons::YesNo:
        case Buttons::YesNoDestroys:
            return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
        case Buttons::RetryCancel:
            return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
        default:
            return {{QMessageBox::Ok, Answer::OK}};
    }
}

// A short text under a long title would have the title cut by the window manager. These boxes
// take no minimum width, but their layouts take a spacer as wide as the title bar needs.
QSpacerItem* TitleBarRoom(const QWidget& box) {
    // Room for the title bar's icon and buttons beside the title.
    constexpr int kTitleBarExtras = 160;
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    return new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void WideEnoughForTitle(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(TitleBarRoom(box), grid->rowCount(), 0, 1, grid->columnCount());
}

void WideEnoughForTitle(QInputDialog& box) {
    box.sizeHint();  // an input box makes its layout when first measured
    if (QLayout* layout = box.layout()) layout->addItem(TitleBarRoom(box));
}

}  // namespace

// "Text files (*.txt)|*.txt|All Files (*.*)|*.*" as Qt lists it: every caption with its
// patterns, separated by ";;".
QString QtFilter(const std::string& filter) {
    const std::vector<std::string> parts = Split(filter, '|');
    QStringList entries;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        std::string entry = parts[i];
        if (i + 1 < parts.size() && entry.find('(') == std::string::npos) {
            std::string patterns = parts[i + 1];
            ReplaceAll(patterns, ";", " ");
            entry += " (" + patterns + ")";
        }
        entries << Q(entry);
    }
    return entries.join(";;");
}

Answer QtUi::MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
    // A program asked to stop shows nothing more: every question gets its safe answer.
    if (StopSignal()) return ButtonsOf(buttons).back().answer;
    QMessageBox box(QtIcon(icon), Q(title.empty() ? std::string("Corvane Tessera") : title),
                    Q(text), QMessageBox::NoButton, Owner());
    WideEnoughForTitle(box);
    const auto choices = ButtonsOf(buttons);
    for (const auto& choice : choices) box.addButton(choice.button);
    box.setDefaultButton(buttons == Buttons::YesNoDestroys ? QMessageBox::No
                                                           : choices.front().button);
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& choice : choices) {
        if (choice.button == clicked) return choice.answer;
    }
    // Closed by Esc or the window's close button: the safe answer.
    return choices.back().answer;
}

std::optional<std::string> QtUi::InputBox(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText) {
    QInputDialog box(Owner());
    box.setWindowTitle(Q(title));
    box.setLabelText(Q(prompt));
    box.setTextValue(Q(defaultText));
    WideEnoughForTitle(box);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

std::optional<std::filesystem::path> QtUi::ChooseFile(const std::string& title,
                                                      const std::string& filter, bool forSaving) {
    const QString file =
        forSaving ? QFileDialog::getSaveFileName(Owner(), Q(title), {}, QtFilter(filter))
                  : QFileDialog::getOpenFileName(Owner(), Q(title), {}, QtFilter(filter));
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

std::optional<std::filesystem::path> QtUi::ChooseFolder(const std::string& title) {
    const QString folder = QFileDialog::getExistingDirectory(Owner(), Q(title));
    if (folder.isEmpty()) return std::nullopt;
    return std::filesystem::path(folder.toStdString());
}

void QtUi::Progress(const std::string& text, double fraction) {
    if (!progress_) {
        cancelled_ = false;
        progress_ = new QProgressDialog(Q(text), QObject::tr("Cancel"), 0, 1000, Owner());
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(300);
        QObject::connect(progress_, &QProgressDialog::canceled, [this] { cancelled_ = true; });
    }
    progress_->setLabelText(Q(text));
    if (fraction < 0) {
        progress_->setMaximum(0);
    } else {
        progress_->setMaximum(1000);
        progress_->setValue(static_cast<int>(fraction * 1000));
    }
    // A run left on this thread lets the window repaint and Cancel be clicked; until the modal
    // box is up, a click must not start another command.
    QApplication::processEvents(progress_->isVisible() ? QEventLoop::AllEvents
                                                       : QEventLoop::ExcludeUserInputEvents);
}

void QtUi::EndProgress() {
    if (progress_) progress_->deleteLater();
    progress_ = nullptr;
}

bool QtUi::CancelRequested() const { return cancelled_; }

// A message belongs over the window that raised it, not over the main window far away.
QWidget* QtUi::Owner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return parent_;
}

void QtUi::ShowStatus(const std::string& text) {
    QMainWindow* main = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!main) main = qobject_cast<QMainWindow*>(window);
    }
    if (!main) return;
    if (text.empty())
        main->statusBar()->clearMessage();
    else
        main->statusBar()->showMessage(Q(text));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A document the system cannot open is still shown: by its place, to open by hand.
bool QtUi::ShowDocument(const std::filesystem::path& document) {
    OpenOrShowPlace(QUrl::fromLocalFile(Q(document.string())), Owner());
    return true;
}

void QtUi::BeginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUi::EndWait() { QApplication::restoreOverrideCursor(); }

}  // namespace tessera::gui

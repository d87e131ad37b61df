/*
 * A line edit that displays its value with ShownDateTime and reads typing back with
 * ReadTypedDateTime, keeping the value last shown while its text is untouched. Read names the
 * failed field and the accepted forms. A calendar popup, hidden for time fields, sets the date
 * part and keeps the time.
 */
#include "gui/TypedDateTimeField.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

#include "base/Texts.h"
#include "gui/QtDates.h"
#include "gui/QtText.h"

namespace tessera::gui {
namespace {

std::string TypeWhat(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Date:
            return Text(0, "Type a date such as");
        case DateTimeKind::Time:
            return Text(0, "Type a time such as");
        case DateTimeKind::DateTime:
            break;
    }
    return Text(0, "Type a date and time such as");
}

}  // namespace

TypedDateTimeField::TypedDateTimeField(QWidget* parent)
    : QLineEdit(parent),
      calendar_(addAction(QIcon::fromTheme("view-calendar", style()->standardIcon(
                                                                QStyle::SP_FileDialogContentsView)),
                          QLineEdit::TrailingPosition)) {
    calendar_->setToolTip(Q(Text(0, "Calendar (Alt+Down)")));
    connect(calendar_, &QAction::triggered, this, &TypedDateTimeField::OpenCalendar);
    // The default kind is Date with an empty name; the other constructor then calls SetUp again
    // with its own values.
    SetUp(kind_, name_);
}

TypedDateTimeField::TypedDateTimeField(DateTimeKind kind, const std::string& name, QWidget* parent)
    : TypedDateTimeField(parent) {
    SetUp(kind, name);
}

void TypedDateTimeField::SetUp(DateTimeKind kind, const std::string& name) {
    kind_ = kind;
    name_ = name;
    calendar_->setVisible(kind != DateTimeKind::Time);
    setPlaceholderText(TypedDateTimeExample(kind, locale()));
}

void TypedDateTimeField::Show(OleDate value) {
    setText(ShownDateTime(value, kind_, locale()));
    shown_ = value;
}

std::optional<OleDate> TypedDateTimeField::Value() const {
    // Untouched text returns the exact value shown, seconds included; any edit falls back to
    // reading the text.
    if (shown_ && text() == ShownDateTime(*shown_, kind_, locale())) return shown_;
    return ReadTypedDateTime(text(), kind_, locale());
}

std::optional<OleDate> TypedDateTimeField::Read(Ui& ui) {
    if (const auto value = Value()) return value;
    ui.Message(name_ + " " + Text(0, "cannot be read.") + " " + TypeWhat(kind_) + " " +
                   TypedDateTimeExamples(kind_, locale()).toStdString() + ".",
               Text(0, "Data Entry Error"), Icon::Exclamation);
    // Focus and a full selection go to the field, so the next typing replaces the text that
    // failed.
    setFocus();
    selectAll();
    return std::nullopt;
}

void TypedDateTimeField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier &&
        calendar_->isVisible()) {
        OpenCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

std::optional<std::pair<OleDate, OleDate>> ReadStartAndEnd(TypedDateTimeField& start,
                                                           TypedDateTimeField& end, Ui& ui) {
    const auto first = start.Read(ui);
    // The end is read only after the start reads, so at most one message is shown.
    const auto last = first ? end.Read(ui) : std::nullopt;
    if (!last) return std::nullopt;
    return std::pair{*first, *last};
}

// A chosen day keeps the time of day already typed.
void TypedDateTimeField::OpenCalendar() {
    auto* popup = new QCalendarWidget(this);
    popup->setWindowFlags(Qt::Popup);
    // The popup is a child of the field and is deleted whenever it closes.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    const std::optional<OleDate> typed = Value();
    popup->setSelectedDate(typed ? ToQDate(*typed) : QDate::currentDate());
    const auto choose = [this, popup, typed](const QDate& day) {
        // The typed value minus its date part is its time of day, which is added to the chosen
        // day; with nothing readable typed, the chosen day is taken alone. Show also stores the
        // value, so Value() returns it exactly.
        Show(ToOleDate(day) + (typed ? *typed - DatePart(*typed) : 0.0));
        popup->close();
    };
    connect(popup, &QCalendarWidget::clicked, this, choose);
    connect(popup, &QCalendarWidget::activated, this, choose);
    popup->move(mapToGlobal(rect().bottomLeft()));
    popup->show();
    popup->setFocus();
}

}  // namespace tessera::gui

#pragma once
// A date, time or date-and-time field that takes what a person types as a whole (see
// TypedDateTime.h) rather than section by section, and shows the locale's form. Date fields
// open a calendar from the button at their end or with Alt+Down.

#include <QLineEdit>
#include <optional>
#include <string>
#include <utility>

#include "gui/TypedDateTime.h"
#include "platform/Ui.h"

namespace tessera::gui {

class TypedDateTimeField : public QLineEdit {
    Q_OBJECT
public:
    explicit TypedDateTimeField(QWidget* parent = nullptr);
    TypedDateTimeField(DateTimeKind kind, const std::string& name, QWidget* parent = nullptr);

    // The kind and the name that a refusal gives the field.
    void SetUp(DateTimeKind kind, const std::string& name);
    void Show(OleDate value);
    // What is typed; nullopt when it cannot be read. The value shown, while its text is left as
    // it is, keeps what the text leaves out (seconds).
    std::optional<OleDate> Value() const;
    // What is typed, or nullopt after naming the field and the forms it takes.
    std::optional<OleDate> Read(Ui& ui);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenCalendar();

    DateTimeKind kind_ = DateTimeKind::Date;
    std::string name_;
    std::optional<OleDate> shown_;
    QAction* calendar_;
};

// Both values, or nullopt after the refusal of the first one that cannot be read.
std::optional<std::pair<OleDate, OleDate>> ReadStartAndEnd(TypedDateTimeField& start,
                                                           TypedDateTimeField& end, Ui& ui);

}  // namespace tessera::gui

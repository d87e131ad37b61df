#pragma once
// A page of the Almanac that edits one kind of schedule entry: a sortable list of the stored
// entries above a form, with New, Save and Delete. Pages fill the list and the form; the
// page keeps which entry the form shows and reloads after a change.

#include <QList>
#include <QWidget>
#include <cstdint>

#include "platform/OleDate.h"

class QFormLayout;
class QLineEdit;
class QStandardItem;
class QStandardItemModel;
class QTableView;

namespace tessera::gui {

class ScheduleEditorPage : public QWidget {
    Q_OBJECT
public:
    // kind names the controls: tbl<kind>s, cmdNew<kind>, cmdSave<kind>, cmdDelete<kind>.
    ScheduleEditorPage(const QString& kind, const QStringList& headers, QWidget* parent);

    // Reads the entries again and shows the one the form showed.
    void Reload();

signals:
    // An entry was saved or deleted.
    void Changed();

protected:
    QFormLayout* Form() const { return form_; }
    // The entry the form shows; 0 for one not stored yet.
    std::int32_t Current() const { return current_; }
    void SetCurrent(std::int32_t number) { current_ = number; }
    void AddRow(std::int32_t number, const QList<QStandardItem*>& cells);
    // Selects the entry's row, which shows it in the form.
    void Select(std::int32_t number);
    void ClearSelection();

private:
    virtual void FillRows() = 0;
    virtual void ShowEntry(std::int32_t number) = 0;
    virtual void NewEntry() = 0;
    // True when the entry was stored; a refusal keeps what was typed.
    virtual bool SaveEntry() = 0;
    virtual bool DeleteEntry() = 0;

    void RowChosen();
    void AfterChange(bool changed);

    QStandardItemModel* model_;
    QTableView* table_;
    QFormLayout* form_;
    std::int32_t current_ = 0;
};

// A list cell whose column sorts by key rather than by its text.
QStandardItem* Cell(const QString& text, const QVariant& key = {});
QStandardItem* TimeCell(OleDate time);
QStandardItem* DateTimeCell(OleDate moment);
class TypedDateTimeField;
class WeekdayBoxes;

// The name, start, end and days that time zones and auto-unlocks both have.
struct DailyScheduleFields {
    QLineEdit* name;
    TypedDateTimeField* start;  // times of day in hours and minutes, as the locks keep them
    TypedDateTimeField* end;
    WeekdayBoxes* days;
};

// Adds the four rows to the page's form, their controls named after kind ("TimeZone", ...).
DailyScheduleFields AddDailyScheduleFields(QFormLayout& form, const QString& kind);

}  // namespace tessera::gui

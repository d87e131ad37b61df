/*
 * Gives a schedule page its sortable list, its form and the New, Save and Delete buttons, leaving
 * subclasses to fill rows and show, create, save or delete entries. Selecting a row stores its
 * entry number in current_ and calls ShowEntry. A save or delete that returns true reloads the
 * list, reselects the entry and emits Changed. The free helpers build list cells with sort keys
 * and the name, start, end and days rows shared by time zones and auto-unlocks.
 */
#include "gui/ScheduleEditorPage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "gui/QtText.h"
#include "gui/TypedDateTime.h"
#include "gui/TypedDateTimeField.h"
#include "gui/WeekdayBoxes.h"
#include "gui/WholeColumns.h"

namespace tessera::gui {
namespace {

// The entry number lives on each row's first cell under kNumberRole. kSortRole holds the key the
// table sorts by, so Cell's key, not the visible text, decides order.
constexpr int kNumberRole = Qt::UserRole + 1;
constexpr int kSortRole = Qt::UserRole + 2;

QPushButton* AddButton(QHBoxLayout* row, const std::string& caption, const QString& name) {
    auto* button = new QPushButton(Q(caption));
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

}  // namespace

ScheduleEditorPage::ScheduleEditorPage(const QString& kind, const QStringList& headers,
                                       QWidget* parent)
    : QWidget(parent),
      model_(new QStandardItemModel(this)),
      table_(new QTableView(this)),
      form_(new QFormLayout) {
    model_->setHorizontalHeaderLabels(headers);
    model_->setSortRole(kSortRole);
    table_->setObjectName("tbl" + kind + "s");
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only one row can be selected, so RowChosen's first selected row is the entry shown.
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->setSortingEnabled(true);
    table_->verticalHeader()->hide();
    auto* buttons = new QHBoxLayout;
    QPushButton* add = AddButton(buttons, Text(0, "Ne&w"), "cmdNew" + kind);
    QPushButton* save = AddButton(buttons, Text(0, "&Save"), "cmdSave" + kind);
    QPushButton* remove = AddButton(buttons, Text(0, "&Delete"), "cmdDelete" + kind);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(form_);
    layout->addLayout(buttons);
    // Choosing a row is what shows an entry: the form follows the selection, not clicks on the
    // table.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { RowChosen(); });
    connect(add, &QPushButton::clicked, this, [this] { NewEntry(); });
    // A refused save or delete returns false, so nothing reloads and the form keeps what was
    // typed.
    connect(save, &QPushButton::clicked, this, [this] { AfterChange(SaveEntry()); });
    connect(remove, &QPushButton::clicked, this, [this] { AfterChange(DeleteEntry()); });
}

void ScheduleEditorPage::Reload() {
    // The number is kept before the rows are cleared, because selecting a row again runs
    // RowChosen, which rewrites current_.
    const std::int32_t shown = current_;
    model_->removeRows(0, model_->rowCount());
    FillRows();
    KeepColumnsWhole(*table_);
    Select(shown);
    // If no row holds the kept number, for example after a delete, the first row is chosen. An
    // empty list selects nothing and leaves the form as it was.
    if (table_->selectionModel()->selectedRows().isEmpty() && model_->rowCount() > 0)
        table_->selectRow(0);
}

void ScheduleEditorPage::AddRow(std::int32_t number, const QList<QStandardItem*>& cells) {
    // Select and RowChosen read item(row), which is column 0, so the number must go on the first
    // cell.
    cells.front()->setData(number, kNumberRole);
    model_->appendRow(cells);
}

void ScheduleEditorPage::Select(std::int32_t number) {
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->item(row)->data(kNumberRole).toInt() == number) {
            table_->selectRow(row);
            return;
        }
    }
}

void ScheduleEditorPage::ClearSelection() { table_->clearSelection(); }

void ScheduleEditorPage::RowChosen() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    current_ = model_->item(rows.front().row())->data(kNumberRole).toInt();
    ShowEntry(current_);
}

void ScheduleEditorPage::AfterChange(bool changed) {
    if (!changed) return;
    Reload();
    emit Changed();
}

QStandardItem* Cell(const QString& text, const QVariant& key) {
    auto* item = new QStandardItem(text);
    // Without a key, the lower-cased text is the key, so "alpha" sorts before "Beta" whatever
    // their case.
    item->setData(key.isValid() ? key : QVariant(text.toLower()), kSortRole);
    return item;
}

// Lists show times and dates as their fields do, in the locale's form.
QStandardItem* TimeCell(OleDate time) {
    // The date part is dropped so rows sort by time of day alone: 45000.75 and 12.75 both keep
    // 0.75.
    const OleDate timeOfDay = time - DatePart(time);
    return Cell(ShownDateTime(timeOfDay, DateTimeKind::Time, QLocale()), timeOfDay);
}

QStandardItem* DateTimeCell(OleDate moment) {
    return Cell(ShownDateTime(moment, DateTimeKind::DateTime, QLocale()), moment);
}

DailyScheduleFields AddDailyScheduleFields(QFormLayout& form, const QString& kind) {
    DailyScheduleFields fields{
        new QLineEdit, new TypedDateTimeField(DateTimeKind::Time, Text(0, "Start")),
        new TypedDateTimeField(DateTimeKind::Time, Text(0, "End")), new WeekdayBoxes(kind)};
    fields.start->setObjectName("tm" + kind + "Start");
    fields.end->setObjectName("tm" + kind + "End");
    fields.name->setObjectName("txt" + kind + "Name");
    // At most 32 characters can be typed for a name.
    fields.name->setMaxLength(32);
    form.addRow(Q(Text(0, "&Name:")), fields.name);
    form.addRow(Q(Text(0, "Sta&rt:")), fields.start);
    form.addRow(Q(Text(0, "&End:")), fields.end);
    form.addRow(Q(Text(0, "Days:")), fields.days);
    return fields;
}

}  // namespace tessera::gui

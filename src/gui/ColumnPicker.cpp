/*
 * Picks an ordered list of labels from two lists that items can be dragged between. chosen_ holds
 * the choice. labels_ is always rebuilt by ShowOffered from offered_, leaving out labels already
 * chosen except the repeatable one. Buttons and double clicks change chosen_ and then rebuild. A
 * drop changes both lists, so any row insertion schedules a rebuild for after the drag.
 * ChosenChanged is emitted after each rebuild and each move.
 */
#include "gui/ColumnPicker.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "gui/QtText.h"

namespace tessera::gui {
namespace {

// Move as the default action, so dragging takes the item out of one list and puts it into the
// other rather than copying it.
QListWidget* DragList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

}  // namespace

ColumnPicker::ColumnPicker(QStringList offered, QString repeatable, QWidget* parent)
    : QWidget(parent),
      offered_(std::move(offered)),
      repeatable_(std::move(repeatable)),
      labels_(DragList("lstColumnLabels", this)),
      chosen_(DragList("lstMyColumns", this)) {
    QPushButton* add = Command(Q(Text(0, "Add")), "cmdAdd", "go-next");
    QPushButton* remove = Command(Q(Text(0, "Remove")), "cmdRemove", "go-previous");
    QPushButton* up = Command(Q(Text(0, "Up")), "cmdUp", "go-up");
    QPushButton* down = Command(Q(Text(0, "Down")), "cmdDown", "go-down");
    connect(add, &QPushButton::clicked, this, &ColumnPicker::Add);
    connect(remove, &QPushButton::clicked, this, &ColumnPicker::Remove);
    connect(up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(labels_, &QListWidget::itemDoubleClicked, this, &ColumnPicker::Add);
    connect(chosen_, &QListWidget::itemDoubleClicked, this, &ColumnPicker::Remove);
    // A drop changes both lists; they are put right once the drag has finished.
    for (QListWidget* list : {labels_, chosen_}) {
        // Rows that ShowOffered itself inserts are ignored through the flag, or each rebuild would
        // schedule the next. Insertions by Add, SetChosen and Move schedule one more rebuild,
        // which gives the same lists.
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, [this] {
            if (!showingOffered_) QTimer::singleShot(0, this, &ColumnPicker::ShowOffered);
        });
    }

    auto* moveAcross = new QVBoxLayout;
    moveAcross->addStretch();
    moveAcross->addWidget(add);
    moveAcross->addWidget(remove);
    moveAcross->addStretch();
    auto* order = new QVBoxLayout;
    order->addStretch();
    order->addWidget(up);
    order->addWidget(down);
    order->addStretch();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(Q(Text(0, "Column Labels")), this), 0, 0);
    grid->addWidget(new QLabel(Q(Text(0, "My Columns")), this), 0, 2);
    grid->addWidget(labels_, 1, 0);
    grid->addLayout(moveAcross, 1, 1);
    grid->addWidget(chosen_, 1, 2);
    grid->addLayout(order, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    // Fills the offered list for the first time; until then it is empty.
    ShowOffered();
}

QPushButton* ColumnPicker::Command(const QString& caption, const char* name, const char* icon) {
    auto* button = new QPushButton(QIcon::fromTheme(icon), caption, this);
    button->setObjectName(name);
    // Not auto-default, so Enter in a dialog does not press these buttons.
    button->setAutoDefault(false);
    return button;
}

QStringList ColumnPicker::Chosen() const {
    QStringList labels;
    for (int row = 0; row < chosen_->count(); ++row) labels << chosen_->item(row)->text();
    return labels;
}

void ColumnPicker::SetChosen(const QStringList& labels) {
    chosen_->clear();
    chosen_->addItems(labels);
    ShowOffered();
}

void ColumnPicker::Add() {
    const QListWidgetItem* item = labels_->currentItem();
    if (!item) return;
    // With no chosen row currentRow is -1, so at is 0 and the label goes to the end. With row 2
    // chosen it goes in at 3.
    const int at = chosen_->currentRow() + 1;  // after the chosen row, else at the end
    chosen_->insertItem(at > 0 ? at : chosen_->count(), item->text());
    chosen_->setCurrentRow(at > 0 ? at : chosen_->count() - 1);
    ShowOffered();
}

void ColumnPicker::Remove() {
    const int row = chosen_->currentRow();
    if (row < 0) return;
    // takeItem hands the item over, so it must be deleted here.
    delete chosen_->takeItem(row);
    ShowOffered();
}

void ColumnPicker::Move(int step) {
    const int row = chosen_->currentRow();
    const int to = row + step;
    // Example: the top row with step -1 gives to = -1, so nothing moves. The chosen set is
    // unchanged, so the rebuild is not called directly.
    if (row < 0 || to < 0 || to >= chosen_->count()) return;
    chosen_->insertItem(to, chosen_->takeItem(row));
    chosen_->setCurrentRow(to);
    emit ChosenChanged();
}

void ColumnPicker::ShowOffered() {
    const QStringList chosen = Chosen();
    // The offered label that was current is remembered by text, to select it again after the
    // rebuild.
    const QString current = labels_->currentItem() ? labels_->currentItem()->text() : QString();
    // The view must hear of every row (a blocked model leaves stale rows on show), so the
    // rebuild is told apart from a drop instead.
    showingOffered_ = true;
    labels_->clear();
    for (const QString& label : offered_) {
        // The repeatable label is always offered, however often it has been chosen.
        if (label == repeatable_ || !chosen.contains(label)) labels_->addItem(label);
    }
    showingOffered_ = false;
    const auto kept = labels_->findItems(current, Qt::MatchExactly);
    // If the remembered label is now chosen or gone, the first row becomes current.
    labels_->setCurrentRow(kept.isEmpty() ? 0 : labels_->row(kept.first()));
    emit ChosenChanged();
}

}  // namespace tessera::gui

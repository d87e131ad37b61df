/*
 * Builds small shared widgets: a group box whose vertical layout holds one widget, and check lists
 * whose items carry a number under Qt::UserRole. CheckedNumbers reads those numbers back, in row
 * order, for the ticked items only.
 */
#include "gui/Widgets.h"

#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace tessera::gui {

QGroupBox* GroupAround(const QString& title, QWidget* content, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

void AddCheckItem(QListWidget& list, const QString& text, std::int32_t number, bool checked) {
    auto* item = new QListWidgetItem(text, &list);
    item->setData(Qt::UserRole, number);
    // Adds checkability to the item's default flags, so the box set below can be toggled by the
    // user.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

std::vector<std::int32_t> CheckedNumbers(const QListWidget& list) {
    std::vector<std::int32_t> numbers;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        if (item->checkState() == Qt::Checked) numbers.push_back(item->data(Qt::UserRole).toInt());
    }
    return numbers;
}

}  // namespace tessera::gui

#include "gui/EvenColumns.h"

#include <QGridLayout>
#include <algorithm>
#include <vector>

namespace tessera::gui {

EvenColumns::EvenColumns(QWidget* parent) : QWidget(parent) {}

QSize EvenColumns::minimumSizeHint() const {
    return QWidget::minimumSizeHint().expandedTo({WidthForEvenColumns(), 0});
}

QSize EvenColumns::sizeHint() const {
    return QWidget::sizeHint().expandedTo({WidthForEvenColumns(), 0});
}

// The grid's own wish (its margins and spacing included) plus what each column lacks of the
// widest: given that much, the grid hands every column the same share.
int EvenColumns::WidthForEvenColumns() const {
    const auto* grid = qobject_cast<const QGridLayout*>(layout());
    if (!grid) return 0;
    std::vector<int> wanted(static_cast<std::size_t>(grid->columnCount()), 0);
    for (int index = 0; index < grid->count(); ++index) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        int& width = wanted[static_cast<std::size_t>(column)];
        width = std::max(width, grid->itemAt(index)->sizeHint().width());
    }
    const int widest = wanted.empty() ? 0 : *std::max_element(wanted.begin(), wanted.end());
    int lacking = 0;
    for (const int width : wanted) lacking += widest - width;
    return grid->sizeHint().width() + lacking;
}

}  // namespace tessera::gui

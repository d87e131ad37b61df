#pragma once
// A widget whose grid keeps its columns one width: it asks for room enough to give every column
// what the widest asks, so one long item widens every column alike instead of its own.

#include <QWidget>

namespace tessera::gui {

class EvenColumns : public QWidget {
    Q_OBJECT
public:
    explicit EvenColumns(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    // What the grid asks for its columns to be one width; nothing more without a grid.
    int WidthForEvenColumns() const;
};

}  // namespace tessera::gui

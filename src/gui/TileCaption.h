#pragma once
// The caption under a tile of the main window. It needs the room of its text on one line, so a
// layout never wraps it, however long the reminder of doors to program grows.

#include <QLabel>

namespace tessera::gui {

class TileCaption : public QLabel {
    Q_OBJECT
public:
    explicit TileCaption(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

}  // namespace tessera::gui

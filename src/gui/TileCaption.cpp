/*
 * Widens a label's size hint to fit its text on one line plus its margins, and makes that width
 * its minimum too.
 */
#include "gui/TileCaption.h"

namespace tessera::gui {

TileCaption::TileCaption(QWidget* parent) : QLabel(parent) {}

QSize TileCaption::sizeHint() const {
    const QMargins margins = contentsMargins();
    const int oneLine =
        fontMetrics().boundingRect(QRect(), Qt::TextSingleLine, text()).width() + 2 * margin();
    // expandedTo only widens the hint, so the label keeps its own height.
    return QLabel::sizeHint().expandedTo({margins.left() + oneLine + margins.right(), 0});
}

QSize TileCaption::minimumSizeHint() const { return sizeHint(); }

}  // namespace tessera::gui

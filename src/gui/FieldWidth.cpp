#include "gui/FieldWidth.h"

#include <QLineEdit>

namespace tessera::gui {

void HoldCharacters(QLineEdit& field, int characters) {
    // A line edit's own width is room for 17 'x' and its frame.
    const QFontMetrics metrics = field.fontMetrics();
    const int frame = field.sizeHint().width() - metrics.horizontalAdvance(QString(17, 'x'));
    field.setMinimumWidth(frame + metrics.horizontalAdvance(QString(characters, 'x')));
}

}  // namespace tessera::gui

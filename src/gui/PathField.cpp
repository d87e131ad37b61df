#include "gui/PathField.h"

#include <QLineEdit>

namespace tessera::gui {
namespace {

constexpr int kUsualPathCharacters = 50;

}  // namespace

void ShowWholePath(QLineEdit& field) {
    // A line edit's own width is room for 17 'x' and its frame.
    const QFontMetrics metrics = field.fontMetrics();
    const int frame = field.sizeHint().width() - metrics.horizontalAdvance(QString(17, 'x'));
    field.setMinimumWidth(frame + metrics.horizontalAdvance(QString(kUsualPathCharacters, 'x')));
    field.setToolTip(field.text());
    QObject::connect(&field, &QLineEdit::textChanged, &field, &QLineEdit::setToolTip);
}

}  // namespace tessera::gui

/*
 * Passes fifty characters to HoldCharacters for the field and keeps its tooltip equal to its text
 * after every change.
 */
#include "gui/PathField.h"

#include <QLineEdit>

#include "gui/FieldWidth.h"

namespace tessera::gui {
namespace {

constexpr int kUsualPathCharacters = 50;

}  // namespace

void ShowWholePath(QLineEdit& field) {
    HoldCharacters(field, kUsualPathCharacters);
    field.setToolTip(field.text());
    QObject::connect(&field, &QLineEdit::textChanged, &field, &QLineEdit::setToolTip);
}

}  // namespace tessera::gui

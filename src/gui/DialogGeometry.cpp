#include "gui/DialogGeometry.h"

#include <QDialog>
#include <QScreen>
#include <QSettings>

namespace tessera::gui {
namespace {

// Half the screen at least, never beyond it; the dialog centres itself on its parent when shown.
void UseHalfTheScreen(QDialog& dialog) {
    const QSize screen = dialog.screen()->availableGeometry().size();
    dialog.resize(dialog.sizeHint().expandedTo(screen / 2).boundedTo(screen));
}

}  // namespace

void RememberGeometry(QDialog& dialog, FirstSize first) {
    const QString key = dialog.objectName() + "/geometry";
    if (!dialog.restoreGeometry(QSettings().value(key).toByteArray()) &&
        first == FirstSize::kHalfScreen)
        UseHalfTheScreen(dialog);
    QObject::connect(&dialog, &QDialog::finished, &dialog,
                     [&dialog, key] { QSettings().setValue(key, dialog.saveGeometry()); });
}

}  // namespace tessera::gui

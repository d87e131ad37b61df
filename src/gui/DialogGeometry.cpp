#include "gui/DialogGeometry.h"

#include <QDialog>
#include <QSettings>

namespace tessera::gui {

void RememberGeometry(QDialog& dialog) {
    const QString key = dialog.objectName() + "/geometry";
    dialog.restoreGeometry(QSettings().value(key).toByteArray());
    QObject::connect(&dialog, &QDialog::finished, &dialog,
                     [&dialog, key] { QSettings().setValue(key, dialog.saveGeometry()); });
}

}  // namespace tessera::gui

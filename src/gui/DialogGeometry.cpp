#include "gui/DialogGeometry.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <algorithm>

namespace tessera::gui {
namespace {

// Half the screen at least, never beyond it; the dialog centres itself on its parent when shown.
void UseHalfTheScreen(QDialog& dialog) {
    const QSize screen = dialog.screen()->availableGeometry().size();
    dialog.resize(dialog.sizeHint().expandedTo(screen / 2).boundedTo(screen));
}

// The size, grown where it is too small for what the dialog shows at its width (wrapped text
// needs more height when narrower).
QSize GrownToContents(const QDialog& dialog) {
    QSize size = dialog.size().expandedTo(dialog.minimumSizeHint());
    if (const QLayout* layout = dialog.layout(); layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    return size;
}

// A kept size may come from another shape of the window (another mode, another language): when
// the dialog shows, with its texts set, it grows where that size would cut them.
class GrowToContentsOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto& dialog = static_cast<QDialog&>(*watched);
            dialog.resize(GrownToContents(dialog));
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void RememberGeometry(QDialog& dialog, FirstSize first) {
    const QString key = dialog.objectName() + "/geometry";
    if (dialog.restoreGeometry(QSettings().value(key).toByteArray()))
        dialog.installEventFilter(new GrowToContentsOnShow(&dialog));
    else if (first == FirstSize::kHalfScreen)
        UseHalfTheScreen(dialog);
    QObject::connect(&dialog, &QDialog::finished, &dialog,
                     [&dialog, key] { QSettings().setValue(key, dialog.saveGeometry()); });
}

}  // namespace tessera::gui

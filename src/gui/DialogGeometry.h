#pragma once
// Dialogs open where and as large as the person last left them.

class QDialog;

namespace tessera::gui {

// Restores the dialog's last geometry (kept under its object name) and keeps it when the
// dialog finishes.
void RememberGeometry(QDialog& dialog);

}  // namespace tessera::gui

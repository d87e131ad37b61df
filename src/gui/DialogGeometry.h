#pragma once
// Dialogs open where and as large as the person last left them.

class QDialog;

namespace tessera::gui {

// What a dialog opens at before the person has sized it: its layout's own size, or at least
// half the screen for the list windows, whose lists use the room.
enum class FirstSize { kOwn, kHalfScreen };

// Restores the dialog's last geometry (kept under its object name), grown when shown if it
// would cut what the dialog shows, and keeps it when the dialog finishes; with none kept yet,
// the dialog takes its first size, centred on its parent.
void RememberGeometry(QDialog& dialog, FirstSize first = FirstSize::kOwn);

}  // namespace tessera::gui

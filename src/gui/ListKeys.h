#pragma once
// The usual keys of a list window: Ctrl+F goes to the search field, Ctrl+N adds, Delete on the
// list deletes. Each field and button names its key in its tooltip, so the keys can be found.

class QAbstractButton;
class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace tessera::gui {

// Ctrl+F anywhere in the window puts the focus in the field with its text selected.
void FindKeyFocuses(QWidget& window, QLineEdit& field);
// Ctrl+N clicks the button while the focus is in the scope: a whole window, or one part of it
// when a window adds to several lists.
void NewKeyClicks(QWidget& scope, QAbstractButton& add);
// Delete clicks the button while the list has the focus.
void DeleteKeyClicks(QAbstractItemView& list, QAbstractButton& remove);

}  // namespace tessera::gui

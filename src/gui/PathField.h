#pragma once
// A field that holds a file or folder path: wide enough for a usual path, with the whole path in
// its tooltip for one longer still.

class QLineEdit;

namespace tessera::gui {

void ShowWholePath(QLineEdit& field);

}  // namespace tessera::gui

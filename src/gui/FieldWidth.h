#pragma once
// A line edit wide enough to show a number of typical characters whole.

class QLineEdit;

namespace tessera::gui {

void HoldCharacters(QLineEdit& field, int characters);

}  // namespace tessera::gui

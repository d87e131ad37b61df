#pragma once
// The personal information window's save, shared by every face of the program.

namespace tessera {

class Ui;
class clsPerson;

// Blanks around the text fields (all but the notes) removed, last and first name required, every
// text field valid UTF-8, expiration after activation when both are set (0 = none), then
// clsPerson::Save with its field checks. Each refusal is told through ui; true when saved.
bool SavePersonEntry(Ui& ui, clsPerson& person);

}  // namespace tessera

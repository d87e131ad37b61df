#pragma once
// The credential dialogs' Read for the types read at the desk (iButtons, Tarnex keys): the
// button turns into Cancel while the device is awaited, the value field shows the seconds
// left and gets the value read, or is put back as it was.

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace tessera {
class Ui;
class clsFacility;
}  // namespace tessera

namespace tessera::gui {

// Enables and connects the button when the type is read at the desk; else leaves it alone.
void ConnectDeskRead(QPushButton& button, QLineEdit& value, const clsFacility& facility, Ui& ui,
                     std::int32_t CredType);

}  // namespace tessera::gui

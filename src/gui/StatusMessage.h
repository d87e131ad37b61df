#pragma once
// A failed store operation told to the person with its error text.

#include "base/Errors.h"
#include "platform/Ui.h"

namespace tessera::gui {

// True on success; otherwise shows the error text and returns false.
bool Succeeded(Status status, Ui& ui);

}  // namespace tessera::gui

#pragma once
// Changing the key the stored facilities are encrypted with: every stored facility is
// re-encrypted with the new key before the setting changes, or nothing changes at all.

#include <string>

#include "base/Facility.h"
#include "platform/Ui.h"

namespace tessera {

// An empty text when every stored facility now opens with the new key and the setting holds
// it; otherwise why nothing was changed (or, when a file could not be rewritten, which files
// still need the old key).
std::string ChangeEncryptionKey(clsFacility& facility, Ui& ui, const std::string& newKey);

}  // namespace tessera

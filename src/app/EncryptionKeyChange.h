#pragma once
// Changing the key the stored facilities are encrypted with: every stored facility is
// re-encrypted with the new key and the setting changed, or nothing changes at all; a change
// that is killed is finished or undone by the next program that starts on the root.

#include <string>

#include "base/Facility.h"
#include "platform/Ui.h"

namespace tessera {

// An empty text when every stored facility now opens with the new key and the setting holds
// it; otherwise why nothing was changed.
std::string ChangeEncryptionKey(clsFacility& facility, Ui& ui, const std::string& newKey);

// Whether a key change was killed before it ended (its files are left in the root).
bool KeyChangeInterrupted(const RootPaths& paths);
// Finishes a killed change when the settings file names the new key, and undoes it when it
// still names the old one, so every facility opens with the key it names. The caller holds
// the list of facilities.
void FinishInterruptedKeyChange(const clsFacility& facility);

}  // namespace tessera

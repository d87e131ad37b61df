#pragma once
// The credential dialogs' "Read": the value of a credential of the type from its desk device.

#include <cstdint>
#include <optional>
#include <string>

#include "desk/DeskReadHooks.h"

namespace tessera {

class Ui;
class clsFacility;

// True for the types read at the desk here.
bool IsReadAtDesk(std::int32_t CredType);

// The value read, or nullopt after telling the person why not (or for another type).
std::optional<std::string> ReadCredentialValue(const clsFacility& facility, Ui& ui,
                                               std::int32_t CredType, const DeskReadHooks& hooks);

}  // namespace tessera

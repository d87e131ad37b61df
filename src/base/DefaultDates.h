#pragma once
// Default activation and expiration dates offered for a new credential.

#include <optional>

#include "base/Facility.h"

namespace tessera {

// nullopt when the facility gives no default.
std::optional<OleDate> DefaultExpirationDate(const clsFacility& facility);
std::optional<OleDate> DefaultActivationDate(const clsFacility& facility);

}  // namespace tessera

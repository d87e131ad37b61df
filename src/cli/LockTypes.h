#pragma once
// Lock types and credential types as a person names them on the command line.

#include <cstdint>
#include <optional>
#include <string>

#include "catalog/DeviceTypes.h"
#include "cli/Output.h"

namespace tessera {
class clsFacility;
}

namespace tessera::cli {

// A type code, catalogue key ("RL410") or display name ("RL-410"), in any case; 0 when unknown.
std::int32_t ParseLockType(const std::string& text, const clsDeviceTypes& types);
// "Unknown lock type: X", then the names that are known.
std::string UnknownLockType(const std::string& text, const clsDeviceTypes& types);

// "pin,card" as a mask of credential types; nullopt for a name not known.
std::optional<std::int32_t> ParseCredentialTypes(const std::string& list);
// The credential types of the mask by the names the options take: "pin, card".
std::string CredentialTypeNames(std::int32_t mask);
// The functions of the mask by name.
std::string FunctionNames(std::int32_t mask);
// The holiday modes of the mask: "passage, secure, lockout".
std::string HolidayModeNames(std::int32_t mask);

// Every lock type: its names, what it accepts and how much it holds.
Table LockTypesTable(const clsDeviceTypes& types, const clsFacility& facility);

}  // namespace tessera::cli

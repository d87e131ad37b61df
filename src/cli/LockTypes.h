#pragma once
// Lock types and credential types as a person names them on the command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog/DeviceTypes.h"
#include "cli/Output.h"

namespace tessera {
class clsFacility;
}

namespace tessera::cli {

// The lock types a code, catalogue key ("RL410") or display name ("RL-410", "rl410") names, in
// any case: none when unknown, more than one for a key the catalogue gives two types
// (QMDEADBOLT is DV-1800 and DV-900).
std::vector<std::int32_t> LockTypesNamed(const std::string& text, const clsDeviceTypes& types);
// The one lock type the text names; else 0 and the refusal: an unknown name with the known
// ones, or an ambiguous one with what picks each of its types.
std::int32_t ParseLockType(const std::string& text, const clsDeviceTypes& types,
                           std::string& refusal);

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

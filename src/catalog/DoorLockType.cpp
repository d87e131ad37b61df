/*
 * Applies a door's lock type and checks the choices that depend on it. GiveDoorLockType reads the
 * type's credential mask from clsDeviceTypes, builds the type's device settings object through
 * MakeDeviceSpec and copies its defaults onto the door. The Check functions show a message through
 * Ui and return false when a choice breaks a rule.
 */
#include "catalog/DoorLockType.h"

#include "base/Facility.h"
#include "base/Texts.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"
#include "catalog/OfflineLockSpecs.h"
#include "platform/Ui.h"

namespace tessera {
namespace {

// The types whose First Person In flag is set when the door gets the type; the rest keep the
// default "0".
bool HasFPIChoice(std::int32_t type) {
    // True for type 1 and for 8 through 14; types 2 to 7 and unknown codes give false.
    return type == kQMLock || (type >= kDV1800 && type <= kKP320);
}

}  // namespace

std::int32_t GiveDoorLockType(DoorLockFields& door, std::int32_t chosenType, bool isNewDoor,
                              const clsDeviceTypes& types, const clsFacility& facility) {
    const std::int32_t offered = types.GetDefCredBitMaskByType(chosenType);
    // The mask is looked up before this early return, so a door keeping its type still gets its
    // choices while its stored fields stay untouched.
    if (!isNewDoor && door.Type == chosenType) return offered;

    const auto lockSpec = MakeDeviceSpec(chosenType, facility);
    // The default string is loaded before the flag is written, so the door gets the defaults with
    // only First Person In taken from the facility.
    lockSpec->SetPropertyString(lockSpec->DefaultPropertyString());
    // Objects that are not clsOfflineLockSpec fail the cast and skip the flag.
    if (auto* lock = dynamic_cast<clsOfflineLockSpec*>(lockSpec.get());
        lock && HasFPIChoice(chosenType)) {
        // Deadbolts store "0" whatever they are given.
        lock->SetUseFPI(facility.FirstPersonInEnabled);
    }
    door.Type = chosenType;
    // Read after SetUseFPI, so the copied string holds the flag.
    door.PropertyString = lockSpec->PropertyString();
    door.UserCapacity = lockSpec->UserCapacity();
    door.CredentialSupport = offered;
    return offered;
}

bool CheckCredentialSupportChosen(std::int32_t CredentialSupport, Ui& ui) {
    if (CredentialSupport != 0) return true;
    const std::string text = Text(0, "A minimum of one credential type must be selected.");
    ui.Message(text, Text(147, "Data Entry Error"), Icon::Exclamation);
    return false;
}

bool CheckAlmanacLimits(const clsDeviceSpec& lockSpec, std::int32_t holidays, std::int32_t autoUnlocks,
                        Ui& ui) {
    // Both limits are inclusive: with a limit of 8 holidays, 8 pass and 9 fail.
    if (holidays <= lockSpec.MaxHolidays() && autoUnlocks <= lockSpec.MaxAutoUnlocks()) return true;
    const std::string text = Text(0, "Too many Holidays or AutoUnlocks have been selected.  ") +
                             Text(0, "There are ") + std::to_string(lockSpec.MaxHolidays()) +
                             Text(0, " Holidays and ") + std::to_string(lockSpec.MaxAutoUnlocks()) +
                             Text(0, " AutoUnlocks allowed with this type of device");
    ui.Message(text, Text(0, "Invalid ALM Selection"), Icon::Exclamation);
    return false;
}

bool HolidayOffered(const clsDeviceTypes& types, std::int32_t DeviceType,
                    std::int32_t HolidayMode) {
    // Any shared bit counts, so a mode with several bits is offered when the type supports one of
    // them; an unknown type gives mask 0 and so false.
    return (types.HolidayTypesSupported(DeviceType) & HolidayMode) != 0;
}

}  // namespace tessera

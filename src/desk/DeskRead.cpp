/*
 * Routes a dialog's Read by credential type: iButtons go through the programmer, Tarnex keys
 * through the serial key reader. Any other type gets nullopt with no message, as IsReadAtDesk can
 * tell in advance.
 */
#include "desk/DeskRead.h"

#include "catalog/CredentialTypes.h"
#include "desk/KeyReader.h"
#include "desk/ProgrammerRead.h"

namespace tessera {

bool IsReadAtDesk(std::int32_t CredType) {
    return CredType == kCredIButton || CredType == kCredTarnex;
}

std::optional<std::string> ReadCredentialValue(const clsFacility& facility, Ui& ui,
                                               std::int32_t CredType, const DeskReadHooks& hooks) {
    switch (CredType) {
        case kCredIButton:
            return ReadIButtonFromProgrammer(facility, ui, hooks);
        case kCredTarnex:
            return ReadTarnexKey(facility, ui, hooks);
        default:
            return std::nullopt;
    }
}

}  // namespace tessera

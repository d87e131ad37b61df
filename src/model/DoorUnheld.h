#pragma once
// What a stored door's new definition can no longer hold: rights a grant on it would now refuse
// (credential type, function, time zones) and holidays its lock type does not offer. They are
// named to the person and removed only when the person agrees.

#include <string>
#include <vector>

#include "model/DoorEdit.h"
#include "platform/Ui.h"
#include "store/AccessRightRecord.h"

namespace tessera {

struct UnheldByDoor {
    std::vector<clsAccessRight> rights;
    std::vector<std::int32_t> holidays;
    std::vector<std::string> lines;  // one per right or holiday, for the question
    std::int32_t rightsKept = 0;
};

Status FindWhatTheDoorCannotHold(clsDBConnection& connection, const DoorEdit& edit,
                                 UnheldByDoor& unheld);
// True when nothing is to go, or the person agrees that it goes; refuses (told why) a door that
// would keep more rights than its lock takes users.
bool ConfirmWhatTheDoorLoses(DoorEdit& edit, const UnheldByDoor& unheld, Ui& ui);
Status RemoveWhatTheDoorCannotHold(clsDBConnection& connection, std::int32_t door,
                                   const UnheldByDoor& unheld);

}  // namespace tessera

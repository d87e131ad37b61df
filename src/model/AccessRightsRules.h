#pragma once
// The access rights window's rules, with their messages: granting, time zones per right,
// deleting and copying.

#include <string>
#include <utility>
#include <vector>

#include "platform/Ui.h"
#include "store/AccessRightRecord.h"
#include "store/DBConnection.h"

namespace tessera {

// False, after telling why, when there is no door or no credential with an owner.
bool CheckRightsCanBeAssigned(clsDBConnection& connection, Ui& ui);

// Adds each missing right of the credentials at the doors with time zone 1. A right must name a
// credential that a person holds, at a door whose lock accepts its type and function; rights
// refused for that, and rights that do not fit (a full door), are reported together. Returns
// how many were added.
std::int32_t AddAccessRights(const std::vector<std::int32_t>& credentials,
                             const std::vector<std::int32_t>& doors, clsDBConnection& connection,
                             Ui& ui);

// Why a door of the type, accepting the credential types, cannot hold the right, or "" when it
// can: a grant's rules of credential type, function and time zones.
std::string RightProblemOnDoor(const clsAccessRight& right, std::int32_t doorType,
                               std::int32_t credentialSupport);

// Sets the time zones of one right ("1"/"0" by position, time zone 1 first) within what the
// door's lock offers. Mechanical locks are refused: their rights follow from keys.
Status SetRightTimeZones(std::int32_t credential, std::int32_t door, const std::string& TZInfo,
                         clsDBConnection& connection, Ui& ui);

// Asks, deletes the rights (all or, on a failure, none), and names the Tarnex doors that lost
// their last right.
Status DeleteAccessRights(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& credentialAndDoor,
    clsDBConnection& connection, Ui& ui);

// Asks, then copies every right of the source door (or credential) to the targets, replacing
// theirs; a failure changes nothing and says so.
Status CopyAccessRightsByDoor(std::int32_t source, const std::vector<std::int32_t>& targets,
                              clsDBConnection& connection, Ui& ui);
Status CopyAccessRightsByCredential(std::int32_t source, const std::vector<std::int32_t>& targets,
                                    clsDBConnection& connection, Ui& ui);

}  // namespace tessera

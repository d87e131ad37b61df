#pragma once
// The access rights: one Access row per credential and door.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "store/AccessRightRecord.h"
#include "store/DBConnection.h"

namespace tessera {

class AccessRightStore {
public:
    explicit AccessRightStore(clsDBConnection& connection) : connection_(connection) {}

    // Fills the right named by its CredID and doorID; errNotFound when there is none.
    [[nodiscard]] Status GetAccessRight(clsAccessRight& MyAccessRight);
    // Updates the TZInfo of an existing right; a new right on a full door is refused with
    // errCapacityExceeded.
    [[nodiscard]] Status SaveAccessRight(const clsAccessRight& MyAccessRight);
    // errLastTarnexRight when this was the last right of a Tarnex door (DoorType 2).
    [[nodiscard]] Status DeleteAccessRight(const clsAccessRight& MyAccessRight);
    // By door name; an empty group does not filter.
    [[nodiscard]] Status GetRightsByCredential(std::vector<clsAccessRight>& rights,
                                               std::int32_t CredentialUID,
                                               const std::string& GroupFilter = "");
    [[nodiscard]] Status GetRightsByDoor(std::vector<clsAccessRight>& rights, std::int32_t DoorUID,
                                         const std::string& UserGroup = "");
    // Each target's rights are replaced by the source's, as far as the target accepts them;
    // every step is logged. All or nothing. The source door itself is never a target.
    [[nodiscard]] Status CopyRightsByDoor(std::int32_t SourceDoor,
                                          const std::vector<std::int32_t>& TargetDoors);
    // Each target credential's rights (mechanical doors aside) are replaced by the source's.
    [[nodiscard]] Status CopyRightsByCredential(std::int32_t SourceCredential,
                                                const std::vector<std::int32_t>& TargetCredentials);

private:
    [[nodiscard]] Status ReadRights(std::vector<clsAccessRight>& rights, const char* operation,
                                    const char* keyColumn, std::int32_t key,
                                    const std::string& group, const char* order);

    clsDBConnection& connection_;
};

}  // namespace tessera

#pragma once
// The model's time zone table, users and daylight-saving dates in the reader library's records.

#include <optional>
#include <string>
#include <vector>

#include "model/HandReaderDaylight.h"
#include "model/HandReaderTimeTable.h"
#include "model/HandReaderUsers.h"
#include "readers/HandReaderRecords.h"

namespace tessera::readers {

ZelTimeZoneTable ZelTableFrom(const HandReaderTimeTable& table);

struct LeftOutUser {
    HandReaderUser user;
    std::string reason;
};

struct SendableUsers {
    std::vector<HandReaderUser> sendable;  // in the order given
    std::vector<LeftOutUser> leftOut;
};

// Parts the users into those the reader can take and those it cannot, with why, so that one
// bad credential is known before the reader's users are replaced. A sendable user in several
// time zones is given the one slot of the table that holds them all.
SendableUsers PartSendable(const std::vector<HandReaderUser>& users, HandReaderTimeTable& table);

// nullopt when an ID is not a reader ID or a template is not 18 hexadecimal digits. A record
// takes one time zone slot: the user's first, or slot 0 when the right names none.
std::optional<std::vector<ZelUserRecord>> ZelUsersFrom(const UserBank& users);

// Where the setup record keeps the daylight-saving dates: month, day and hour of the change to
// daylight time, then the same for the change to standard time.
constexpr std::size_t kSetupDaylightOffset = 96;

void PutDaylightDates(ZelSetupRecord& setup, const ReaderDaylightDates& dates);

}  // namespace tessera::readers

/*
 * Turns a door's access rights into hand reader users and spreads them over the reader's data
 * banks. HandReaderUsersOfDoor keeps the rights held by hand credentials and converts each one
 * with UserFromRight. UserFromRight takes the reject threshold and menu level from CredentialOther
 * and the slots from the right's time zone flags. SplitIntoBanks cuts the users into runs, and
 * GetBankCount supplies the number of runs.
 */
#include "model/HandReaderUsers.h"

#include <algorithm>

#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "model/HandCredential.h"
#include "model/HandReaderTimeTable.h"
#include "platform/Ui.h"
#include "store/AccessRightRecord.h"
#include "store/AccessRightStore.h"
#include "store/DBConnection.h"

namespace tessera {
namespace {

// Only the first eight flags of a right's time zone text are read, and any later characters are
// ignored.
constexpr std::size_t kRightTimeZones = 8;

// Position n of TZInfo set means time zone n, which lives in slot n.
std::vector<std::uint8_t> SlotsOfRight(const std::string& TZInfo) {
    std::vector<std::uint8_t> slots;
    for (std::size_t position = 0; position < kRightTimeZones && position < TZInfo.size();
         ++position) {
        // For example "10100000" gives slots {1, 3}. A shorter text yields only the flags it
        // holds, and an empty one yields no slot.
        if (TZInfo[position] == '1') slots.push_back(static_cast<std::uint8_t>(position + 1));
    }
    return slots;
}

}  // namespace

HandReaderUser UserFromRight(const clsAccessRight& right) {
    const HandSettings settings = ReadHandSettings(right.CredentialOther);
    return {right.CredentialPlusPin, right.CredentialValue,        settings.RejectThreshold,
            settings.MenuLevel,      SlotsOfRight(right.timeZone), right.PersonFullName};
}

std::optional<std::vector<HandReaderUser>> HandReaderUsersOfDoor(clsDBConnection& connection,
                                                                 std::int32_t DoorNumber, Ui& ui) {
    std::vector<clsAccessRight> rights;
    const Status read = AccessRightStore(connection).GetRightsByDoor(rights, DoorNumber);
    if (read != kSuccess) {
        ui.Message(read == errNotOpen ? Text(0, "Unable to connect to db")
                                      : Text(0, "Unable to get access rights"),
                   "", Icon::Critical);
        return std::nullopt;
    }
    std::vector<HandReaderUser> users;
    for (const clsAccessRight& right : rights) {
        if (right.CredentialType == kCredHand) users.push_back(UserFromRight(right));
    }
    return users;
}

std::vector<UserBank> SplitIntoBanks(const std::vector<HandReaderUser>& users, int bankCount) {
    // A bank count of zero or less becomes one bank, so the division below never divides by zero.
    const std::size_t banks = static_cast<std::size_t>(std::max(bankCount, 1));
    std::vector<UserBank> split(banks);
    const std::size_t smaller = users.size() / banks;
    const std::size_t larger = users.size() % banks;
    auto next = users.begin();
    for (std::size_t bank = 0; bank < banks; ++bank) {
        // With seven users in three banks, smaller is 2 and larger is 1, so bank 0 takes 3 users
        // and banks 1 and 2 take 2 each. Users keep their order across the banks.
        const auto size = static_cast<std::ptrdiff_t>(smaller + (bank < larger ? 1 : 0));
        split[bank].assign(next, next + size);
        next += size;
    }
    return split;
}

int GetBankCount(std::optional<int> readerBankCount, Ui& ui) {
    if (readerBankCount && *readerBankCount > 0) return *readerBankCount;
    ui.Message(Text(0, "Can't get number of banks from reader"),
               Text(0, "Bank Number Set to Default (2)"), Icon::Exclamation);
    return kDefaultBankCount;
}

}  // namespace tessera

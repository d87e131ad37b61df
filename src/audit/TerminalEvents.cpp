/*
 * Turns Vantor terminal event codes into audit entries: the code picks a text, and a given
 * credential number is named by Holder, from the credential's history at the event's date or else
 * from its present owner.
 */
#include "audit/TerminalEvents.h"

#include <array>

#include "base/Texts.h"
#include "platform/TextUtil.h"
#include "store/CredentialStore.h"
#include "store/PeopleStore.h"
#include "store/PersonName.h"

namespace tessera {
namespace {

// Indexed by the code itself; entry 0 is never read, because codes below 1 are rejected first.
constexpr std::array<const char*, 7> kTexts{"",
                                            "Access Granted",
                                            "Access Denied",
                                            "Access Refused TZ",
                                            "Door Forced Open",
                                            "Door Open Too Long",
                                            "Request To Exit"};

// The credential's holder at the event, as the audits name people, or the number when it had
// none (in stock, lost); the present holder when its history does not reach back that far.
std::string Holder(clsDBConnection& connection, const std::string& user, OleDate date) {
    // A user that is not a number skips both lookups and gives "Credential " plus the user as
    // given.
    const auto number = ParseInteger<std::int32_t>(user);
    if (const auto then = number ? CredentialStore(connection).GetCredentialHistoryAt(*number, date)
                                 : std::nullopt)
        return then->OwnerID > 0 ? then->OwnerName : Text(0, "Credential ") + user;
    CredentialRecord credential;
    PersonRecord person;
    // Any failed lookup, or a present owner of 0, falls back to the credential text.
    if (!number || CredentialStore(connection).GetCredential(*number, credential) != kSuccess ||
        credential.OwnerId == 0 ||
        PeopleStore(connection).GetPerson(credential.OwnerId, person) != kSuccess)
        return Text(0, "Credential ") + user;
    return PersonDisplayName(person.LastName, person.FirstName, person.PersonInitial);
}

}  // namespace

std::string TerminalEventText(int code) {
    if (code < kTerminalAccessGranted || code > kTerminalRequestToExit) return {};
    return Text(0, kTexts[static_cast<std::size_t>(code)]);
}

std::optional<AuditEntry> ResolveTerminalEvent(clsDBConnection& connection, std::int32_t door,
                                               int code, const std::optional<std::string>& user,
                                               OleDate date) {
    const std::string text = TerminalEventText(code);
    if (text.empty()) return std::nullopt;
    std::string name = text;
    // For Access Granted the name is only the holder; every other code with a user gives the
    // code's text, ": " and the holder.
    if (user && code == kTerminalAccessGranted)
        name = Holder(connection, *user, date);
    else if (user)
        name = text + ": " + Holder(connection, *user, date);
    return AuditEntry{door, "", name, date};
}

}  // namespace tessera

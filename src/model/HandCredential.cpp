/*
 * Keeps the rules of a hand credential: the template's state, the menu levels offered, the
 * threshold and menu level packed in the credential's Other text, and the reader ID checks.
 * SaveHandCredential ties them together. It requires enrolment, checks the reader ID with
 * CheckReaderId, fills the credential and passes it to AddCredentialToPerson. GenerateReaderId
 * draws digits from the given DigitSource and offers the first candidate that IsReaderIdTaken
 * finds free.
 */
#include "model/HandCredential.h"

#include <algorithm>

#include "base/Facility.h"
#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "model/CredentialRules.h"
#include "model/OfflineEnrolList.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "store/CredentialRecords.h"
#include "store/CredentialStore.h"
#include "store/DBConnection.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

constexpr std::size_t kMaxReaderIdLength = 10;
constexpr int kGenerationAttempts = 101;

// Trims first, so " 80 " reads as 80; empty or non-numeric text reads as 0.
std::int32_t NumberOr0(std::string_view text) {
    return ParseInteger<std::int32_t>(Trim(text)).value_or(0);
}

// Looks up holders of ID by checking a copy of the credential with only PlusPin replaced. A failed
// lookup counts as taken, so no ID is offered without being checked.
bool IsReaderIdTaken(clsDBConnection& connection, const clsCredential& credential,
                     const std::string& ID) {
    CredentialRecord candidate = credential;
    candidate.PlusPin = ID;
    std::vector<DuplicateCredentialRow> holders;
    return CredentialStore(connection)
                   .GetDuplicateCredentials(candidate, holders, true, credential.OwnerId) !=
               kSuccess ||
           !holders.empty();
}

}  // namespace

std::string TemplateState(std::string_view handTemplate) {
    // The special template has the full length too, so it must be tested before the length check
    // or it would read as Enrolled.
    if (handTemplate.empty()) return Text(0, "Not Enrolled");
    if (handTemplate == kSpecialEnrolTemplate) return Text(0, "Special Enroll");
    if (CharCount(handTemplate) != kHandTemplateLength) return Text(0, "Error");
    return Text(0, "Enrolled");
}

std::vector<std::string> MenuAccessLevels() {
    const char* const names[] = {"None",       "Service",    "Setup",
                                 "Management", "Enrollment", "Security"};
    std::vector<std::string> levels;
    // The number is the list size before the push, so the entries run 0 to 5 in the order of
    // names.
    for (const char* name : names)
        levels.push_back(std::to_string(levels.size()) + " - " + Text(0, name));
    return levels;
}

HandSettings ReadHandSettings(std::string_view CredOther) {
    // "80;3" gives threshold 80 and level 3, and "80" leaves the level at 0. Parts after the
    // second are ignored.
    const std::vector<std::string> parts = Split(CredOther, ';');
    HandSettings settings;
    if (!parts.empty()) settings.RejectThreshold = NumberOr0(parts[0]);
    if (parts.size() > 1) settings.MenuLevel = NumberOr0(parts[1]);
    return settings;
}

std::string WriteHandSettings(const HandSettings& settings) {
    return std::to_string(settings.RejectThreshold) + ";" + std::to_string(settings.MenuLevel);
}

bool CheckReaderId(Ui& ui, std::string_view ID, int minLength) {
    // The checks run in order and only the first failure is told. "12a" fails here; "0123" passes
    // here and at the length check but fails the leading-zero check.
    if (ID.empty() || ID.size() > kMaxReaderIdLength || !IsAllDigits(ID)) {
        ui.Message(Text(0, "Code/PIN must be a number with between 1 and 10 digits"),
                   Text(0, "Code/PIN Invalid"), Icon::Exclamation);
        return false;
    }
    if (static_cast<int>(ID.size()) < minLength) {
        ui.Message(Text(0, "Card or PIN") + Text(0, " must be at least ") +
                       std::to_string(minLength) + Text(0, " character(s) long."),
                   Text(0, "Data Entry Error"), Icon::Exclamation);
        return false;
    }
    if (ID.front() == '0') {
        ui.Message(Text(0, "Card or PIN cannot have leading zeros"), Text(0, "Data Entry Error"),
                   Icon::Exclamation);
        return false;
    }
    return true;
}

std::optional<std::string> GenerateReaderId(Ui& ui, clsDBConnection& connection,
                                            const clsCredential& credential,
                                            const DigitSource& digits) {
    // AutoPinGenerationDigits is clamped to 1 through 10, so 0 gives one-digit candidates and 12
    // gives ten-digit ones.
    const int length = std::clamp(connection.Facility().AutoPinGenerationDigits, 1,
                                  static_cast<int>(kMaxReaderIdLength));
    // Each candidate that is taken, or could not be checked, is dropped and a new one is drawn.
    for (int attempt = 0; attempt < kGenerationAttempts; ++attempt) {
        std::string candidate = RandomPinCandidate(length, digits);
        if (!IsReaderIdTaken(connection, credential, candidate)) return candidate;
    }
    ui.Message(Text(0, "100 randomly generated IDs have not yielded one that is not in use."),
               Text(0, "Unable to find unused PIN/Code"), Icon::Exclamation);
    return std::nullopt;
}

bool HasPalmgateQMControllers(clsDBConnection& connection) {
    std::int32_t controllers = 0;
    return DoorStore(connection).GetQtyPalmgateQMDevices(controllers) == kSuccess &&
           controllers > 0;
}

bool IsEnrolled(clsDBConnection& connection, const clsPerson& person,
                const HandCredentialEntry& entry) {
    // A full-length template covers both a measured hand and the special template. Otherwise the
    // offline enrolment list entry for this reader ID decides.
    return CharCount(entry.Template) == kHandTemplateLength ||
           IsOnOfflineEnrolList(connection.Facility(), person, entry.ReaderID);
}

bool SaveHandCredential(Ui& ui, clsDBConnection& connection, clsPerson& person,
                        clsCredential& credential, const HandCredentialEntry& entry) {
    if (!IsEnrolled(connection, person, entry)) {
        // The text depends on whether any Palmgate QM controller exists; a failed count reads as
        // none.
        ui.Message(HasPalmgateQMControllers(connection)
                       ? Text(0, "Add User to enrollment file before saving")
                       : Text(0, "Enroll user before saving"),
                   Text(0, "Invalid Input"), Icon::Exclamation);
        return false;
    }
    if (!CheckReaderId(ui, entry.ReaderID)) return false;
    // The credential is filled only after both checks pass, so a refusal leaves it unchanged.
    credential.cType = kCredHand;
    credential.Value = entry.Template;
    credential.PlusPin = entry.ReaderID;
    credential.cFunction = entry.Function;
    credential.Other = WriteHandSettings(entry.Settings);
    credential.Name = " ";
    return AddCredentialToPerson(ui, connection, person, credential);
}

}  // namespace tessera

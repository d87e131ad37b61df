#pragma once
// The rules of a hand credential: the hand template and its state, the reader ID ("Card or
// PIN") a Palmgate reader knows the user by, the reject threshold and menu access level kept
// in CredOther, and the checks before the credential is saved.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/PinRules.h"

namespace tessera {

class Ui;
class clsCredential;
class clsDBConnection;
class clsPerson;

inline constexpr std::size_t kHandTemplateLength = 18;
// What "Enroll Special" stores: the reader lets the user in without measuring the hand.
inline constexpr std::string_view kSpecialEnrolTemplate = "FFFFFFFFFFFFFFFFFF";
// A reader tells its own minimum ID length in its information record, so it is only known
// while a reader is connected; without one, an ID of one digit passes.
inline constexpr int kMinReaderIdLength = 1;

// "Not Enrolled", "Special Enroll", "Error" or "Enrolled".
std::string TemplateState(std::string_view handTemplate);

// The reader's authority levels 0 to 5 as "0 - None" ... "5 - Security".
std::vector<std::string> MenuAccessLevels();

// CredOther holds "threshold;menu level"; missing or unreadable numbers read as 0.
struct HandSettings {
    std::int32_t RejectThreshold = 0;
    std::int32_t MenuLevel = 0;
};
HandSettings ReadHandSettings(std::string_view CredOther);
std::string WriteHandSettings(const HandSettings& settings);

// 1 to 10 digits, at least minLength of them, no leading zero; each refusal told through ui.
bool CheckReaderId(Ui& ui, std::string_view ID, int minLength = kMinReaderIdLength);

// A reader ID of the facility's AutoPinGenerationDigits digits (at most 10) that no other hand
// credential holds; nullopt, after telling the person, when 101 candidates were all taken.
std::optional<std::string> GenerateReaderId(Ui& ui, clsDBConnection& connection,
                                            const clsCredential& credential,
                                            const DigitSource& digits);

// Palmgate QM controllers are enrolled off line, through the offline enrolment list.
bool HasPalmgateQMControllers(clsDBConnection& connection);

// What the hand credential window holds.
struct HandCredentialEntry {
    std::string Template;
    std::string ReaderID;
    std::int32_t Function = 0;
    HandSettings Settings;
};

// A user counts as enrolled once the template has its full length (measured or special), or
// once the user stands in the offline enrolment list.
bool IsEnrolled(clsDBConnection& connection, const clsPerson& person,
                const HandCredentialEntry& entry);

// Refuses a user not yet enrolled, then the reader ID rules, then fills the credential and
// hands it to AddCredentialToPerson. True when saved.
bool SaveHandCredential(Ui& ui, clsDBConnection& connection, clsPerson& person,
                        clsCredential& credential, const HandCredentialEntry& entry);

}  // namespace tessera

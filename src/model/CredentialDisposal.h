#pragma once
// Deleting credentials and people in the people window: a confirmation, then each physical
// credential returned to stock, trashed or lost as the person chooses.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

class Ui;
class clsCredential;
class clsPerson;

struct DisposalOption {
    std::string Caption;
    std::int32_t Code = 0;  // kReturnedToStock, kTrashed or kLost
};

// "Returned To Stock", "Trashed/Damaged", "Lost", in the order offered.
std::vector<DisposalOption> DisposalOptions();

struct DisposalChoice {
    std::int32_t Code = 0;
    bool ApplyToAll = false;  // the same choice for every further credential of this deletion
};

// The "Designate Credential As ... " dialog, given its title and the credential's description;
// nullopt when cancelled.
using DisposalChooser = std::function<std::optional<DisposalChoice>(
    const std::string& title, const std::string& description)>;

// "Designate Credential As ... ", the title of the question.
std::string DisposalTitle();

// Keys and cards, which can go back to stock.
bool IsPhysicalCredential(std::int32_t CredType);

// "Type: ...  Function: ...  Value: ...".
std::string DisposalDescription(const clsCredential& credential);

// Deletes the person's credential at Index after confirmation. True when deleted.
bool DeleteCredentialEntry(Ui& ui, clsPerson& person, int Index, const DisposalChooser& choose);

// Asks how to dispose of every credential of the person, then disposes of them and deletes the
// person in one change; a cancel or a failure leaves everything as it was. True when deleted.
bool DeletePersonEntry(Ui& ui, clsPerson& person, const DisposalChooser& choose);

}  // namespace tessera

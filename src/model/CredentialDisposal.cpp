#include "model/CredentialDisposal.h"

#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "catalog/FunctionTypes.h"
#include "model/Person.h"
#include "platform/Ui.h"

namespace tessera {
namespace {

bool ConfirmDeletion(Ui& ui) {
    return ui.MsgBox(Text(0, "Are you sure?"), Buttons::YesNo, Icon::Question,
                     Text(0, "Deletions Cannot Be Undone")) == Answer::Yes;
}

void DeletionFailed(Ui& ui) {
    ui.Message(Text(0, "Deletion Failed"), Text(0, "Unable to Delete"), Icon::Critical);
}

// Asks once per credential until the person applies a choice to all the rest.
class DisposalRound {
public:
    explicit DisposalRound(const DisposalChooser& choose) : choose_(choose) {}

    // The disposal code, or nullopt when the person cancelled.
    std::optional<std::int32_t> CodeFor(const clsCredential& credential) {
        if (!IsPhysicalCredential(credential.cType)) return kTrashed;
        if (applied_) return applied_;
        const auto choice =
            choose_(Text(0, "Designate Credential As ... "), DisposalDescription(credential));
        if (!choice) return std::nullopt;
        if (choice->ApplyToAll) applied_ = choice->Code;
        return choice->Code;
    }

private:
    const DisposalChooser& choose_;
    std::optional<std::int32_t> applied_;
};

// False when cancelled or failed (failure told).
bool Dispose(Ui& ui, clsPerson& person, int Index, DisposalRound& round) {
    const auto code = round.CodeFor(person.Credential(Index));
    if (!code) return false;
    if (person.DeleteCredential(Index, *code) == kSuccess) return true;
    DeletionFailed(ui);
    return false;
}

}  // namespace

std::vector<DisposalOption> DisposalOptions() {
    return {{Text(0, "Returned To Stock"), kReturnedToStock},
            {Text(0, "Trashed/Damaged"), kTrashed},
            {Text(0, "Lost"), kLost}};
}

bool IsPhysicalCredential(std::int32_t CredType) {
    return CredType == kCredIButton || CredType == kCredTarnex || CredType == kCredCard ||
           CredType == kCredHIDCard;
}

std::string DisposalDescription(const clsCredential& credential) {
    const clsCredentialTypes types;
    const clsFunctionTypes functions;
    return Text(0, "Type") + ": " +
           types.GetLocalName(static_cast<std::int16_t>(credential.cType)) + "  " +
           Text(0, "Function") + ": " +
           functions.GetLocalName(static_cast<std::int16_t>(credential.cFunction)) + "  " +
           Text(0, "Value") + ": " + credential.Value;
}

bool DeleteCredentialEntry(Ui& ui, clsPerson& person, int Index, const DisposalChooser& choose) {
    if (!ConfirmDeletion(ui)) return false;
    DisposalRound round(choose);
    return Dispose(ui, person, Index, round);
}

bool DeletePersonEntry(Ui& ui, clsPerson& person, const DisposalChooser& choose) {
    if (!ConfirmDeletion(ui)) return false;
    if (person.GetCredentials() != kSuccess) {
        DeletionFailed(ui);
        return false;
    }
    DisposalRound round(choose);
    // Each disposal re-reads the list, so the next credential is always the first.
    while (person.CredentialCount() > 0) {
        if (!Dispose(ui, person, 0, round)) return false;
    }
    if (person.Delete() == kSuccess) return true;
    DeletionFailed(ui);
    return false;
}

}  // namespace tessera

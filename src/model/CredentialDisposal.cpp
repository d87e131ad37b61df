/*
 * Carries out the people window's deletions. A confirmation comes first; then, for each physical
 * credential, the chooser asks for a disposal code. DisposalRound remembers a choice marked
 * ApplyToAll and stops asking. Credentials that are not physical are trashed without a question.
 * Deleting a person reloads the credentials, collects every code keyed by credential ID, and only
 * then calls person.Delete. A cancel at any question returns false with nothing deleted, and a
 * failed status shows "Deletion Failed".
 */
#include "model/CredentialDisposal.h"

#include <map>

#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "catalog/FunctionTypes.h"
#include "model/Person.h"
#include "platform/Ui.h"

namespace tessera {
namespace {

bool ConfirmDeletion(Ui& ui, const std::string& question) {
    return ui.MsgBox(question, Buttons::YesNoDestroys, Icon::Exclamation,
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
        // Credentials that are not physical get kTrashed without a question, and they do not set
        // or use the remembered choice.
        if (!IsPhysicalCredential(credential.cType)) return kTrashed;
        // Once a choice was applied to all, each later physical credential in this round gets that
        // code without asking.
        if (applied_) return applied_;
        const auto choice = choose_(DisposalTitle(), DisposalDescription(credential));
        if (!choice) return std::nullopt;
        if (choice->ApplyToAll) applied_ = choice->Code;
        return choice->Code;
    }

private:
    // Held by reference, so the chooser passed to the constructor must outlive the round; both
    // callers keep it for the whole deletion.
    const DisposalChooser& choose_;
    std::optional<std::int32_t> applied_;
};

// Every credential's disposal, asked before anything changes; nullopt when cancelled.
std::optional<std::map<std::int32_t, std::int32_t>> ChooseDisposals(clsPerson& person,
                                                                    DisposalRound& round) {
    std::map<std::int32_t, std::int32_t> codes;
    // A cancel at any credential returns nullopt before person.Delete is called, so a partly
    // answered round changes nothing.
    for (int i = 0; i < person.CredentialCount(); ++i) {
        const clsCredential& credential = person.Credential(i);
        const auto code = round.CodeFor(credential);
        if (!code) return std::nullopt;
        // The codes are keyed by credential ID, the form person.Delete takes.
        codes[credential.ID] = *code;
    }
    return codes;
}

bool Succeeded(Ui& ui, Status status) {
    if (status == kSuccess) return true;
    DeletionFailed(ui);
    return false;
}

}  // namespace

std::vector<DisposalOption> DisposalOptions() {
    return {{Text(0, "Returned To Stock"), kReturnedToStock},
            {Text(0, "Trashed/Damaged"), kTrashed},
            {Text(0, "Lost"), kLost}};
}

std::string DisposalTitle() { return Text(0, "Designate Credential As ... "); }

// Only iButtons, Tarnex keys, cards and HID cards count as physical, so PINs, hand templates and
// any other type are trashed.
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
    // A credential deletion asks its own single disposal question in a fresh round; a cancel there
    // returns false without a message.
    if (!ConfirmDeletion(ui, Text(0, "Are you sure?"))) return false;
    DisposalRound round(choose);
    const auto code = round.CodeFor(person.Credential(Index));
    return code && Succeeded(ui, person.DeleteCredential(Index, *code));
}

bool DeletePersonEntry(Ui& ui, clsPerson& person, const DisposalChooser& choose) {
    if (!ConfirmDeletion(ui, Text(0, "Delete ") + person.FullName() +
                                 Text(0, " and the credentials they hold? Are you sure?")))
        return false;
    // The credentials are read again before any question, so the codes match what is stored; a
    // read failure shows the deletion failure and stops.
    if (!Succeeded(ui, person.GetCredentials())) return false;
    DisposalRound round(choose);
    const auto codes = ChooseDisposals(person, round);
    return codes && Succeeded(ui, person.Delete(*codes));
}

}  // namespace tessera

/*
 * Turns the --dispose word into a stored disposal code or printed wording, and gives a credential
 * deletion the checks and answers it needs. DisposalGiven refuses a key or card deletion up front
 * when the word is missing; DisposalFromOption answers the disposal question later from the same
 * word; DisposalOutcome reports the result per credential. Credentials that are not physical never
 * need the option.
 */
#include "cli/Disposal.h"

#include <map>
#include <ostream>

#include "catalog/CredentialTypes.h"
#include "model/Credential.h"
#include "store/CredentialRecords.h"

namespace tessera::cli {
namespace {

// Keys must match the IsMember list in AddDisposeOption, since .at throws on any other word.
const std::map<std::string, std::int32_t> kDisposals{
    {"stock", kReturnedToStock}, {"trash", kTrashed}, {"lost", kLost}};

const std::map<std::string, std::string> kOutcomes{
    {"stock", "returned to stock"}, {"trash", "trashed"}, {"lost", "lost"}};

void AskForDispose(std::ostream& err, const std::string& title, const std::string& description) {
    err << "tessera: " << title << description
        << "\nChoose with --dispose stock|trash|lost; nothing was deleted.\n";
}

}  // namespace

void AddDisposeOption(CLI::App& command, std::optional<std::string>& dispose) {
    command
        .add_option("--dispose", dispose,
                    "What becomes of keys and cards: stock (returned), trash (damaged) or lost")
        ->check(CLI::IsMember({"stock", "trash", "lost"}));
}

bool DisposalGiven(std::ostream& err, const clsCredential& credential,
                   const std::optional<std::string>& dispose) {
    // Nothing needs asking when the word is given or the credential type is not a physical one.
    if (dispose || !IsPhysicalCredential(credential.cType)) return true;
    AskForDispose(err, DisposalTitle(), DisposalDescription(credential));
    return false;
}

std::string DisposalOutcome(const clsCredential& credential,
                            const std::optional<std::string>& dispose) {
    const std::string type =
        clsCredentialTypes().GetLocalName(static_cast<std::int16_t>(credential.cType));
    // A given word is ignored for credentials that cannot be kept, so a PIN deleted with --dispose
    // stock still reads "deleted".
    const bool kept = dispose && IsPhysicalCredential(credential.cType);
    return "credential " + std::to_string(credential.ID) + " (" + type +
           "): " + (kept ? kOutcomes.at(*dispose) : "deleted");
}

DisposalChooser DisposalFromOption(std::ostream& err, const std::optional<std::string>& dispose) {
    // err is captured by reference and must outlive the returned chooser; dispose is copied, so
    // later changes to the caller's optional do not reach it.
    return [&err, dispose](const std::string& title,
                           const std::string& description) -> std::optional<DisposalChoice> {
        if (dispose) return DisposalChoice{kDisposals.at(*dispose), true};
        AskForDispose(err, title, description);
        // Returning no choice stops the deletion after the question has been shown.
        return std::nullopt;
    };
}

}  // namespace tessera::cli

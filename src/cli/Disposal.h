#pragma once
// The --dispose option, which answers the "Designate Credential As ... " question for every
// key and card of a deletion.

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "model/CredentialDisposal.h"

namespace tessera::cli {

void AddDisposeOption(CLI::App& command, std::optional<std::string>& dispose);

// False, after saying so, when the credential is a key or card and --dispose is missing: the
// deletion is refused before anything is asked or changed.
bool DisposalGiven(std::ostream& err, const clsCredential& credential,
                   const std::optional<std::string>& dispose);

// Answers with --dispose; without it the question is shown on err and the deletion stops there.
DisposalChooser DisposalFromOption(std::ostream& err, const std::optional<std::string>& dispose);

// What became of the credential in a deletion with --dispose: "credential 12 (Card): returned
// to stock", or "credential 13 (PIN): deleted" for what cannot be kept.
std::string DisposalOutcome(const clsCredential& credential,
                            const std::optional<std::string>& dispose);

}  // namespace tessera::cli

#pragma once
// The --dispose option, which answers the "Designate Credential As ... " question for every
// key and card of a deletion.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "model/CredentialDisposal.h"

namespace tessera::cli {

void AddDisposeOption(CLI::App& command, std::optional<std::string>& dispose);

// Without --dispose the question is shown and the deletion stops there.
DisposalChooser DisposalFromOption(const std::optional<std::string>& dispose);

}  // namespace tessera::cli

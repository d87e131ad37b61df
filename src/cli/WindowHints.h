#pragma once
// Messages of the core that send the person to a window of the desktop program; on the command
// line they are followed by the command that does the same.

#include <optional>
#include <string>

namespace tessera::cli {

// The command for a message that names a window; nullopt for any other message.
std::optional<std::string> CommandForWindowMessage(const std::string& message);

}  // namespace tessera::cli

#pragma once
// The reports the commands of the Reports and Audits menus write.

#include <optional>

#include "gui/MainCommands.h"

namespace tessera::gui {

// The catalogue number of the command's report; nullopt for other commands.
std::optional<int> ReportOfCommand(MainCommand command);

}  // namespace tessera::gui

#pragma once
// Handing the export folder (or the programmer drive) to the transfer tool and waiting for it.

#include <filesystem>
#include <optional>
#include <string>

#include "base/Facility.h"
#include "platform/Ui.h"

namespace tessera {

struct TransferRequest {
    std::filesystem::path folder;                // the export folder
    std::optional<std::filesystem::path> drive;  // the programmer drive of a QUIP run
    std::string option = "m";
    bool askWhenNothingNew = false;  // the run produced no new files
};

// True when the tool ran to its end.
bool StartFerry(const clsFacility& facility, Ui& ui, const TransferRequest& request);

}  // namespace tessera

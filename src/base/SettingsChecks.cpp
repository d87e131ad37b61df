/*
 * Checks a facility's settings in a fixed order before they are saved: the audit maximum, then the
 * export folder, then the backup folder. The first failure is shown and stops the check, and only
 * a full pass returns true.
 */
#include "base/SettingsChecks.h"

#include <system_error>

#include "base/Texts.h"

namespace tessera {
namespace {

// Returns false so that a failed check can be reported and returned in one statement.
bool Refuse(Ui& ui, const std::string& text, const std::string& title) {
    ui.Message(text, title, Icon::Exclamation);
    return false;
}

bool FolderExists(const std::filesystem::path& folder) {
    std::error_code ignored;
    // An empty path counts as missing, and so does any error while checking, because the error
    // code is ignored.
    return !folder.empty() && std::filesystem::is_directory(folder, ignored);
}

}  // namespace

bool CheckProgramSettings(const clsFacility& facility, Ui& ui) {
    if (facility.AuditQtyMax < 1) {
        return Refuse(ui, Text(0, "Max Audits must be a whole number greater than 0."),
                      Text(0, "Invalid Setting"));
    }
    // Generation and audit collection need the folder of the chosen programming method.
    if (!FolderExists(facility.ExportPath())) {
        return Refuse(
            ui, Text(0, "The export folder does not exist: ") + facility.ExportPath().string(),
            Text(0, "Folder Missing"));
    }
    if (!FolderExists(facility.BackupLocation)) {
        return Refuse(ui, Text(0, "The backup folder does not exist: ") + facility.BackupLocation,
                      Text(0, "Folder Missing"));
    }
    return true;
}

}  // namespace tessera

#pragma once
// The installation settings in Tesdat.ini: reading the whole set into clsFacility, saving it
// back, creating the file with defaults, and showing or changing single settings.

#include <optional>
#include <string>
#include <vector>

#include "base/Facility.h"
#include "platform/RootPaths.h"
#include "platform/Ui.h"

namespace tessera {

// The exact contents of a new settings file.
std::string DefaultSettingsFileContents(const RootPaths& paths);
// Throws std::system_error when the file cannot be written.
void CreateDefaultSettingsFile(const RootPaths& paths);

// Reads the whole set, creating the file with defaults when it is missing. False means the
// program must end: the person has been told why (and may have had the file deleted).
bool ReadSettings(clsFacility& facility, Ui& ui);
// Writes the whole set back. Asks before re-creating a missing file; false when nothing
// was saved.
bool SaveSettings(const clsFacility& facility, Ui& ui);

// The backup location as it should be stored, when the stored spelling of the root folder
// must be rewritten: the root spelled with a capital drive letter becomes the real spelling.
std::optional<std::string> RewrittenBackupLocation(const std::string& stored,
                                                   const std::string& root);

// The setting as the file holds it now (its default when missing): for a value another program
// may have changed since this one read the file. Empty for an unknown key.
std::string CurrentSetting(const RootPaths& paths, const std::string& key);

struct ShownSetting {
    std::string key;
    std::string value;  // secrets are shown as a mask
};
std::vector<ShownSetting> DescribeSettings(const clsFacility& facility);

// Changes one setting (key in any case) and saves. Returns an error text for an unknown key
// or a value of the wrong kind; an empty text on success. Keys of the whole set go through
// the save path, the others are written on their own.
std::string ChangeSetting(clsFacility& facility, Ui& ui, const std::string& key,
                          const std::string& value);

}  // namespace tessera

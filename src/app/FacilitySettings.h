#pragma once
// The open facility's own settings (its Facility row) that the program settings window offers,
// shown and changed one by one by name, under the window's checks.

#include <string>
#include <vector>

#include "base/Facility.h"
#include "base/Settings.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

// The names, in the order shown: the Facility row's columns.
std::vector<std::string> FacilitySettingNames();

// Every setting with its value; secrets are masked, dates are YYYY-MM-DD.
std::vector<ShownSetting> DescribeFacilitySettings(const clsFacility& facility);

// Changes one setting (name in any case), checks the whole set as the window does and saves
// the row (which may ask for the Tarnex conversion). Returns an error text, empty on success.
std::string ChangeFacilitySetting(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                                  const std::string& name, const std::string& value);

}  // namespace tessera

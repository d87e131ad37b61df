#pragma once
// The open facility's own settings (its Facility row) that the program settings window offers,
// shown and changed one by one by name, under the window's checks.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Facility.h"
#include "base/Settings.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

// The names, in the order shown: the Facility row's columns.
std::vector<std::string> FacilitySettingNames();

// Every setting with its value; secrets are masked, dates are YYYY-MM-DD.
std::vector<ShownSetting> DescribeFacilitySettings(const clsFacility& facility);

// Makes change on a copy of the settings and checks it as the program settings window does (the
// folders, the QUIP programmer's door names); when it passes, makes it and saves the settings
// file and, with a facility open, its row (which may ask for the Tarnex conversion). nullopt
// when refused (the person was told why), else the row's save status (kSuccess without one).
std::optional<Status> ChangeProgramSettings(clsFacility& facility, clsDBConnection* connection,
                                            Ui& ui,
                                            const std::function<void(clsFacility&)>& change);

// Changes one setting (name in any case) through ChangeProgramSettings. Returns an error text,
// empty on success.
std::string ChangeFacilitySetting(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                                  const std::string& name, const std::string& value);

}  // namespace tessera

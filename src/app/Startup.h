#pragma once
// The start-up steps that come before any window: texts, settings object, settings, language.

#include <memory>

#include "app/Facility.h"
#include "platform/Clock.h"
#include "platform/RootPaths.h"
#include "platform/Ui.h"

namespace tessera {

// Returns the process's settings object, or nullptr when the program must end (the settings
// file could not be read; the person has been told).
std::unique_ptr<clsFacility> StartUp(const RootPaths& paths, const Clock& clock, Ui& ui);

}  // namespace tessera

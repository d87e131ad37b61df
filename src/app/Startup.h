#pragma once
// The start-up steps that come before any window: texts, settings object, settings, language.

#include <memory>

#include "app/FacilityFiles.h"
#include "base/Facility.h"
#include "platform/Clock.h"
#include "platform/RootPaths.h"
#include "platform/Ui.h"

namespace tessera {

// Returns the process's settings object, or nullptr when the program must end (the settings
// file could not be read; the person has been told).
std::unique_ptr<clsFacility> StartUp(const RootPaths& paths, const Clock& clock, Ui& ui);

enum class AfterSignInStep { EndProgram, ShowStartUpWindow, ShowMainWindow };

// The start-up steps once an operator has signed in: folders, the settings file, and the
// facility that was open last (unless this is the first run or the person asked for the
// start-up window by holding Shift and Ctrl).
AfterSignInStep AfterSignIn(clsFacility& facility, FacilityFiles& files, Ui& ui, bool firstRun,
                            bool startUpWindowAsked);

}  // namespace tessera

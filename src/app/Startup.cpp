#include "app/Startup.h"

#include "app/EncryptionKeyChange.h"
#include "app/FacilityRename.h"
#include "app/Installation.h"
#include "base/HandEventTexts.h"
#include "base/Ini.h"
#include "base/LanguageLoader.h"
#include "base/ProgramLocks.h"
#include "base/Settings.h"
#include "base/Texts.h"
#include "platform/Files.h"
#include "store/FacilityRow.h"

namespace tessera {
namespace {

// A key change or rename that a killed program left half done is finished before anything
// opens a facility. A program that holds the list of facilities is still at that work.
void FinishInterruptedWork(clsFacility& facility) {
    const RootPaths& paths = facility.Paths();
    if (!KeyChangeInterrupted(paths) && !RenameInterrupted(paths)) return;
    const auto lock = TryLockFacilityList(facility);
    if (!lock) return;
    try {
        if (KeyChangeInterrupted(paths)) FinishInterruptedKeyChange(facility);
        if (RenameInterrupted(paths)) FinishInterruptedRename(facility);
    } catch (const std::exception& error) {
        facility.WriteLogEntry(std::string("Unable to finish interrupted work: ") + error.what());
    }
}

}  // namespace

std::unique_ptr<clsFacility> StartUp(const RootPaths& paths, const Clock& clock, Ui& ui) {
    ProcessHandEventTexts().Fill();
    auto facility = std::make_unique<clsFacility>(paths, clock);
    try {
        EnsureFolder(paths.Language());
        InstallShippedLanguage(paths);
    } catch (const std::exception&) {
        // Reported below as a missing language file; reading settings reports the root.
    }
    if (!ReadSettings(*facility, ui)) return nullptr;
    FinishInterruptedWork(*facility);
    facility->LanguagePath = paths.LanguagePathPrefix(facility->Language).string();
    LoadLanguage(*facility, ProcessLanguageTable(), ui);
    ProcessHandEventTexts().Fill();
    return facility;
}

AfterSignInStep AfterSignIn(clsFacility& facility, FacilityFiles& files, Ui& ui, bool firstRun,
                            bool startUpWindowAsked) {
    const RootPaths& paths = facility.Paths();
    try {
        if (!std::filesystem::exists(paths.SettingsFile())) CreateDefaultSettingsFile(paths);
        if (firstRun) INI(paths.SettingsFile()).KeySave("", "settings", "Lastopened");
        EnsureInstallationFolders(paths);
    } catch (const std::exception&) {
        // Reading the settings below reports a root that cannot be written.
    }
    if (!ReadSettings(facility, ui)) return AfterSignInStep::EndProgram;
    if (firstRun || startUpWindowAsked) return AfterSignInStep::ShowStartUpWindow;
    if (!facility.LastOpened.empty()) {
        const int code = files.OpenFacility(facility.LastOpened, true);
        files.ShowOpenResult(code);
        if (code == kMasterOk) {
            facility.WriteLogEntry("Start Getting Facility Settings");
            files.CompleteOpen();
            facility.WriteLogEntry("End Getting Facility Settings");
        }
    }
    facility.WriteLogEntry("Unloading Login Form");
    return AfterSignInStep::ShowMainWindow;
}

}  // namespace tessera

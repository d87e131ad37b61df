#include "app/Startup.h"

#include "app/HandEventTexts.h"
#include "app/LanguageLoader.h"
#include "app/Settings.h"
#include "app/Texts.h"
#include "platform/Files.h"

namespace tessera {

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
    facility->LanguagePath = paths.LanguagePathPrefix(facility->Language).string();
    LoadLanguage(*facility, ProcessLanguageTable(), ui);
    ProcessHandEventTexts().Fill();
    return facility;
}

}  // namespace tessera

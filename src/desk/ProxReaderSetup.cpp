/*
 * Drives the library to connect, configure and read back the desk readers. Start_pcProxUSB runs
 * CheckCnct_USB, then loadConfigData, then WriteConfig, and skips WriteConfig when the file cannot
 * be loaded. loaded_ holds the file's configuration and active_ holds what was last read from the
 * active reader. WriteConfig relies on loaded_ having been filled first. A failing Set call or
 * WriteCfg is recorded in the diagnostics text through Check, and other results go to the log or
 * the return value.
 */
#include "desk/ProxReaderSetup.h"

#include <utility>

#include "desk/ProxConfigFile.h"

namespace tessera {

ProxReaderSetup::ProxReaderSetup(ProxLibrary& library, Ui& ui, DeskLog log, bool diagnosticsOn)
    : library_(library), ui_(ui), log_(std::move(log)), diagnosticsOn_(diagnosticsOn) {}

void ProxReaderSetup::Note(const std::string& line) { diagnostics_ += line + "\r\n"; }

// Failures are noted even when diagnosticsOn_ is false. For example, a zero from SetFlags2 adds
// "pcProx SetFlags2 = False".
void ProxReaderSetup::Check(std::int16_t result, const char* call) {
    if (result == 0) Note(std::string("pcProx ") + call + " = False");
}

bool ProxReaderSetup::Start_pcProxUSB(const std::filesystem::path& configFile) {
    if (diagnosticsOn_) Note("Start_pcProxUSB: CheckCnt");
    // This must run first, because WriteConfig addresses whichever reader USBConnect last made
    // active.
    if (!CheckCnct_USB()) return false;
    if (diagnosticsOn_) Note("Start_pcProxUSB: CheckCnct_USB");
    const bool loaded = loadConfigData(configFile);
    if (diagnosticsOn_) Note("Start_pcProxUSB: loadConfigData");
    if (!loaded) return true;
    WriteConfig();
    if (diagnosticsOn_) Note("Start_pcProxUSB: WriteConfig");
    return true;
}

// ResetFactoryDflts followed by WriteCfg stores the defaults in the reader before the track
// setting is read. Only when tracks 2 and 3 are both enabled is it switched to track 2 alone and
// written again; any other setting is kept.
void ProxReaderSetup::SetUpSwipeReader() {
    log_("modMain.CheckCnct_USB: pcSwipe Detected");
    library_.ResetFactoryDflts();
    library_.WriteCfg();
    if (library_.pcSwipeGetTrackEnables() == kTracks2And3) {
        library_.pcSwipeSetTrackEnables(kTrack2Only);
        library_.WriteCfg();
    }
}

// The pcSwipe connect comes first so a swipe reader is set up; a second USBConnect then looks for
// a pcProx. ReadCfg and ReadActiveConfig read whichever reader the second connect left active. The
// result is true when either connect succeeded, so a swipe reader alone gives true even though the
// pcProx connect returned 0.
bool ProxReaderSetup::CheckCnct_USB() {
    std::int32_t deviceId = 0;
    library_.GetLastLibErr();
    library_.SetDevTypeSrch(0);
    library_.SetConnectProduct(kProductPcSwipe);
    const bool swipe = library_.USBConnect(deviceId) != 0;
    // The swipe setup depends on the connected product, not on whether USBConnect reported
    // success.
    if (library_.GetProduct() == kProductPcSwipe) SetUpSwipeReader();

    library_.SetDevTypeSrch(0);
    library_.SetConnectProduct(kProductPcProx);
    const std::int16_t connected = library_.USBConnect(deviceId);
    const std::int16_t product = library_.GetProduct();
    library_.GetDevCnt();
    if (product == kProductPcProx) {
        log_("modMain.CheckCnct_USB: pcProx Detected");
        std::int16_t major = 0;
        std::int16_t minor = 0;
        library_.GetFWVersion(major, minor);
        log_("modMain.CheckCnct_USB: pcProx FW v " + std::to_string(major) + "." +
             std::to_string(minor));
    }
    log_("pcProx USBConnect = " + std::to_string(connected));
    const std::int16_t read = library_.ReadCfg();
    log_("pcProx ReadCfg = " + std::to_string(read));
    ReadActiveConfig();
    return swipe || connected != 0;
}

// Fills active_ record by record from the library's working copy, so a ReadCfg must come before
// it. LUID is taken from GetLUID's return value rather than from a record.
void ProxReaderSetup::ReadActiveConfig() {
    ProxDevType type;
    library_.GetIDDispParms(active_.IDDisp);
    library_.GetIDDispParms2(active_.IDDisp2);
    library_.GetIDDispParms3(active_.IDDisp3);
    library_.GetLEDCtrl(active_.LED);
    library_.GetFlags(active_.Flags);
    library_.GetFlags2(active_.Flags2);
    library_.GetFlags3(active_.Flags3);
    library_.GetIDBitCnts(active_.BitCnts);
    library_.GetTimeParms(active_.Time);
    library_.rf_GetDevType(type);
    active_.LUID = library_.GetLUID();
}

bool ProxReaderSetup::loadConfigData(const std::filesystem::path& configFile) {
    auto config = LoadProxConfigFile(ui_, configFile);
    if (!config) return false;
    // loaded_ changes only on success, so a failed load keeps the previous configuration.
    loaded_ = *config;
    return true;
}

void ProxReaderSetup::WriteConfig() {
    const std::int16_t noted = library_.GetActDev();
    // A copy is taken because the Set calls take non-const references and loaded_ must stay as
    // loaded.
    ProxConfig given = loaded_;
    Check(library_.SetIDDispParms(given.IDDisp), "SetIDDispParms");
    library_.GetDevCnt();
    library_.SetLUID(given.LUID);
    Check(library_.SetLEDCtrl(given.LED), "SetLEDCtrl");
    Check(library_.SetFlags2(given.Flags2), "SetFlags2");
    Check(library_.SetFlags3(given.Flags3), "SetFlags3");
    Check(library_.SetIDDispParms3(given.IDDisp3), "SetIDDispParms3");
    Check(library_.SetIDDispParms2(given.IDDisp2), "SetIDDispParms2");
    Check(library_.SetIDBitCnts(given.BitCnts), "SetIDBitCnts");
    Check(library_.SetFlags(given.Flags), "SetFlags(psCfgFlgs)");
    Check(library_.SetTimeParms(given.Time), "SetTimeParms");
    // The Set calls only changed the library's working copy; WriteCfg stores it in the active
    // reader. configured_ is set after it whatever the results were.
    Check(library_.WriteCfg(), "WriteCfg");
    configured_ = true;
    const std::int16_t count = library_.GetDevCnt();
    // Makes each reader active in turn and reads its configuration. Then the reader active at the
    // start is restored and read back, so active_ shows what that reader now holds.
    for (std::int16_t i = 0; i < count; ++i) {
        library_.SetActDev(i);
        library_.ReadCfg();
        library_.GetLUID();
    }
    library_.SetActDev(noted);
    library_.ReadCfg();
    ReadActiveConfig();
}

}  // namespace tessera

#pragma once
// clsFacility: the open facility's settings, the installation settings, the paths derived
// from them and the program log. One instance lives for the whole process.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/OleDate.h"
#include "platform/RootPaths.h"

namespace tessera {

// Units of the relative default dates.
enum DateUnit : std::int32_t { kUnitDays = 0, kUnitWeeks = 1, kUnitMonths = 2, kUnitYears = 3 };

inline constexpr const char* kDefaultCardMask = "1111111111111111000000000000000000000";
inline constexpr const char* kDefaultAuditsToSave =
    "01010001011001100000000010000001000000000010001000000000";

class clsFacility {
public:
    // Chooses the log file (creating LogFiles when needed).
    clsFacility(RootPaths paths, const Clock& clock);

    const RootPaths& Paths() const { return paths_; }
    const Clock& GetClock() const { return clock_; }

    // --- the facility row
    std::string FacilityName;
    std::int32_t FaciltyNumber = 0;
    OleDate LastBackup = 0;
    std::string CardMask = kDefaultCardMask;
    std::string CardMaskAutoRepl = "0";
    std::int32_t AutoPinGenerationDigits = 6;
    bool DayLightSavingsTimeEnabled = true;
    bool FirstPersonInEnabled = true;
    bool UseExpirationDate = false;
    bool UseActivationDate = false;
    bool UseFixedExpirationDate = false;
    bool UseFixedActDate = false;
    OleDate ExpirationDateFixed = 0;
    OleDate ActivationDateFixed = 0;
    std::int32_t ExpirationDateRelQty = 2;
    std::int32_t ActivationDateRelQty = 2;
    std::int32_t ExpirationDateRelUnit = kUnitYears;
    std::int32_t ActivationDateRelUnit = kUnitYears;
    bool UsePin = true;
    bool UseCard = true;
    bool UseiButton = true;
    bool UsePalmgate = false;
    bool UseTarnex = false;
    std::optional<bool> UseVantor;
    std::string PGQMPassword;
    std::int32_t VTRSiteCode = 0;
    bool QuickStockCardLoadingEnabled = false;
    std::string TarnexProgKey;
    std::string TarnexProgKeyOld;
    bool Use12BtnKpd = false;
    bool UseQUIP = false;
    bool DisableLNL = true;
    std::string AuditsToSave = kDefaultAuditsToSave;
    std::int32_t TimeZoneQty = 8;
    std::int32_t AutoUnlockQty = 8;

    // --- the settings file
    bool UseWarnings = true;
    bool ShowIcons = true;
    std::string LastOpened;
    std::int32_t ComPort = 1;
    bool SavePurgedAudits = true;
    std::int32_t AuditQtyMax = 100000000;
    std::int32_t ExportSetting = 1;
    std::string ExportPathNetwork;
    std::string ExportPathDevice;
    std::string BackupLocation;
    bool PromptBeforeBackup = true;
    bool ShowDoorDetails = true;
    bool ShowUserDetails = true;
    std::string Language = "en";
    std::string ProxCardType = "26";
    // Settings of this build that stand in for fixed values of the original.
    std::string EncryptionKey = "QJX";
    std::string DefaultOperatorPassword = "583920";
    std::string TransferTool;
    std::string ProgrammerPath;
    // How long a program waits for another one to let go of a facility or the export folder.
    std::int32_t LockWaitSeconds = 10;
    // Where the hand reader link reaches readers: their TCP port, and the serial device of a
    // port index ("{index}" is replaced by it).
    std::int32_t HandReaderPort = 3001;
    std::string HandReaderSerialDevice = "/dev/ttyS{index}";
    // The serial device of the Tarnex key reader's port index ("{index}" as above).
    std::string KeyReaderSerialDevice = "/dev/ttyS{index}";
    // The desk proximity card reader: "none", "simulated" (tests, demo) or "wedge" (types the
    // card number and Enter).
    std::string DeskCardReader = "none";

    // --- process state set by other subsystems
    std::string ExportPathLocal;
    bool ShowTimeZoneDefs = true;
    bool SixDigitKeypadInUse = false;
    bool TwelveDigitKeypadInUse = false;
    std::string EnrollmentReader = "Mag/Prox";
    OleDate ActivationDate = 0;
    OleDate ExpirationDate = 0;
    bool UseRelativeExpirationDate = false;
    bool UseRelativeActDate = false;
    std::string LanguagePath;
    std::string LogFileName;

    // --- derived paths
    std::filesystem::path WorkingFacilityNameAndPath() const;
    std::filesystem::path EncryptedFaciltyNameAndPath() const;
    std::filesystem::path LogFileWithPath() const;
    std::filesystem::path ExportPath() const;

    // Appends "M/D/YYYY HH:MM message" to the log; never reports errors.
    void WriteLogEntry(const std::string& message) const;
    // The same for each message, in one append, for work that logs many steps.
    void WriteLogEntries(const std::vector<std::string>& messages) const;

private:
    RootPaths paths_;
    const Clock& clock_;
};

}  // namespace tessera

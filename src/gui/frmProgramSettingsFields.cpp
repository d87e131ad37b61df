// The program settings window's fields: captions, choices, and the transfer of values between
// the fields and the settings object.

#include <filesystem>

#include "base/Texts.h"
#include "gui/QtText.h"
#include "gui/frmProgramSettings.h"
#include "ui_frmProgramSettings.h"

namespace tessera::gui {
namespace {

// Trims the text and converts it for the settings object; every text setting goes through here
// except the password.
std::string S(const QString& text) { return text.trimmed().toStdString(); }

// The item data of the QUIP programmer method; choosing it also sets UseQUIP when the values are
// stored.
constexpr int kQuipProgrammer = 3;

// Member pointers let one DefaultDateFields type show and store either date group against
// different facility members.
const DefaultDateMembers kActivation{&clsFacility::UseActivationDate, &clsFacility::UseFixedActDate,
                                     &clsFacility::ActivationDateFixed,
                                     &clsFacility::ActivationDateRelQty,
                                     &clsFacility::ActivationDateRelUnit};
const DefaultDateMembers kExpiration{
    &clsFacility::UseExpirationDate, &clsFacility::UseFixedExpirationDate,
    &clsFacility::ExpirationDateFixed, &clsFacility::ExpirationDateRelQty,
    &clsFacility::ExpirationDateRelUnit};

// The codes of the language files present, "xx" of each Tesmsg.xx.
QStringList LanguageCodes(const std::filesystem::path& folder) {
    QStringList codes;
    // With an error code, a missing or unreadable folder gives an empty loop and an empty list
    // instead of an exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        // "Tesmsg." is 7 characters, so "Tesmsg.fr" gives "fr"; the size check drops a bare
        // "Tesmsg." with no code.
        if (name.starts_with("Tesmsg.") && name.size() > 7) codes << Q(name.substr(7));
    }
    // Sorted so the language list has the same order whatever order the folder lists its files in.
    codes.sort();
    return codes;
}

}  // namespace

// Show and Store both walk this one list, so each box maps to its setting in both directions;
// UseVantor is optional and is handled separately.
std::vector<std::pair<QCheckBox*, bool clsFacility::*>> frmProgramSettings::CheckBoxes() const {
    return {{form_->chkUseWarnings, &clsFacility::UseWarnings},
            {form_->chkShowIcons, &clsFacility::ShowIcons},
            {form_->chkShowDoorDetails, &clsFacility::ShowDoorDetails},
            {form_->chkShowUserDetails, &clsFacility::ShowUserDetails},
            {form_->chkBackupPrompt, &clsFacility::PromptBeforeBackup},
            {form_->chkSavePurged, &clsFacility::SavePurgedAudits},
            {form_->chkUsePin, &clsFacility::UsePin},
            {form_->chkUseCard, &clsFacility::UseCard},
            {form_->chkUseiButton, &clsFacility::UseiButton},
            {form_->chkUseTarnex, &clsFacility::UseTarnex},
            {form_->chkUsePalmgate, &clsFacility::UsePalmgate},
            {form_->chkQuickStock, &clsFacility::QuickStockCardLoadingEnabled},
            {form_->chkUseDST, &clsFacility::DayLightSavingsTimeEnabled},
            {form_->chkUseFPI, &clsFacility::FirstPersonInEnabled}};
}

void frmProgramSettings::SetCaptions() {
    setWindowTitle(Q(Text(0, "Program Settings")));
    const std::pair<QWidget*, std::string> tabs[] = {
        {form_->tabGeneral, Text(0, "General")},
        {form_->tabProgramming, Text(0, "Programming")},
        {form_->tabCredentials, Text(0, "Credentials")},
        {form_->tabDates, Text(0, "Default Dates")},
        {form_->tabAudits, Text(0, "Audits")}};
    // indexOf finds each tab's current position, so the captions do not depend on the tab order in
    // the form.
    for (const auto& [tab, caption] : tabs)
        form_->tabs->setTabText(form_->tabs->indexOf(tab), Q(caption));
    const std::pair<QAbstractButton*, std::string> buttons[] = {
        {form_->chkUseWarnings, Text(0, "Use &Warnings")},
        {form_->chkShowIcons, Text(0, "Show &Icons")},
        {form_->chkShowDoorDetails, Text(0, "Show &Door Details")},
        {form_->chkShowUserDetails, Text(0, "Show &User Details")},
        {form_->chkBackupPrompt, Text(0, "&Prompt Before Backup")},
        {form_->chkSavePurged, Text(0, "&Save Purged Audits")},
        {form_->chkUsePin, Text(0, "Use &PIN")},
        {form_->chkUseCard, Text(0, "Use &Card")},
        {form_->chkUseiButton, Text(0, "Use &iButton")},
        {form_->chkUseTarnex, Text(0, "Use &Tarnex")},
        {form_->chkUsePalmgate, Text(0, "Use Pal&mgate")},
        {form_->chkUseVantor, Text(0, "Use &Vantor Terminals")},
        {form_->chkQuickStock, Text(0, "&Quick Stock Card Loading")},
        {form_->chkUseDST, Text(0, "&Daylight Saving Time")},
        {form_->chkUseFPI, Text(0, "&First Person In")},
        {form_->cmdPurgeNow, Text(0, "Purge &Now")}};
    for (const auto& [button, caption] : buttons) button->setText(Q(caption));
    const std::pair<QLabel*, std::string> labels[] = {
        {form_->lblBackupLocation, Text(0, "&Backup Location")},
        {form_->lblLanguage, Text(0, "&Language")},
        {form_->lblComPort, Text(0, "Serial P&ort")},
        {form_->lblExportSetting, Text(0, "Programming &Method")},
        {form_->lblExportDevice, Text(0, "&Device Folder")},
        {form_->lblExportNetwork, Text(0, "&Network Folder")},
        {form_->lblTarnexKey, Text(0, "&Tarnex Programming Key")},
        {form_->lblPGQMPassword, Text(0, "&Hand Reader Controller Password")},
        {form_->lblVTRSiteCode, Text(0, "Vantor &Site Code")},
        {form_->lblTransferTool, Text(0, "T&ransfer Tool")},
        {form_->lblPinDigits, Text(0, "&Generated PIN Digits")},
        {form_->lblMaxAudits, Text(0, "&Max Audits")}};
    for (const auto& [label, caption] : labels) label->setText(Q(caption));
    form_->grpActivation->setTitle(Q(Text(0, "Default &Activation Date")));
    form_->grpExpiration->setTitle(Q(Text(0, "Default &Expiration Date")));
}

// The date groups are set up before Show fills them.
void frmProgramSettings::FillChoices() {
    activation_.SetUp();
    expiration_.SetUp();
    // The language choices are the codes of the message files found in the installation's language
    // folder.
    form_->cboLanguage->addItems(LanguageCodes(facility_.Paths().Language()));
    const std::pair<int, std::string> methods[] = {
        {0, Text(0, "Export Folder of the Installation")},
        {1, Text(0, "Device Folder")},
        {2, Text(0, "Network Folder")}};
    for (const auto& [value, text] : methods) form_->cboExportSetting->addItem(Q(text), value);
    // The programmer is a setting of the facility.
    if (FacilityOpen())
        form_->cboExportSetting->addItem(Q(Text(0, "QUIP Programmer")), kQuipProgrammer);
}

void frmProgramSettings::Show() {
    for (const auto& [box, member] : CheckBoxes()) box->setChecked(facility_.*member);
    // An unset Vantor setting shows as unticked.
    form_->chkUseVantor->setChecked(facility_.UseVantor.value_or(false));
    form_->txtBackupLocation->setText(Q(facility_.BackupLocation));
    // A language with no file present is added so that it is still shown and kept on save.
    if (form_->cboLanguage->findText(Q(facility_.Language)) < 0)
        form_->cboLanguage->addItem(Q(facility_.Language));
    form_->cboLanguage->setCurrentText(Q(facility_.Language));
    form_->spnComPort->setValue(facility_.ComPort);
    // A method this window does not offer shows none and is kept.
    form_->cboExportSetting->setCurrentIndex(
        form_->cboExportSetting->findData(facility_.ExportSetting));
    form_->txtExportDevice->setText(Q(facility_.ExportPathDevice));
    form_->txtExportNetwork->setText(Q(facility_.ExportPathNetwork));
    form_->txtTransferTool->setText(Q(facility_.TransferTool));
    form_->txtTarnexKey->setText(Q(facility_.TarnexProgKey));
    form_->txtPGQMPassword->setText(Q(facility_.PGQMPassword));
    form_->spnVTRSiteCode->setValue(facility_.VTRSiteCode);
    form_->spnPinDigits->setValue(facility_.AutoPinGenerationDigits);
    activation_.Show(facility_, kActivation);
    expiration_.Show(facility_, kExpiration);
    form_->spnMaxAudits->setValue(facility_.AuditQtyMax);
    // Called directly because the spin box's signal is not connected yet when Show first runs.
    ShowDiskSpace(facility_.AuditQtyMax);
}

void frmProgramSettings::Store(clsFacility& f) const {
    for (const auto& [box, member] : CheckBoxes()) f.*member = box->isChecked();
    f.UseVantor = form_->chkUseVantor->isChecked();
    f.BackupLocation = S(form_->txtBackupLocation->text());
    f.Language = S(form_->cboLanguage->currentText());
    f.ComPort = form_->spnComPort->value();
    // With no method shown, the stored ExportSetting and UseQUIP are left as they were.
    if (form_->cboExportSetting->currentIndex() >= 0) {
        f.ExportSetting = form_->cboExportSetting->currentData().toInt();
        f.UseQUIP = f.ExportSetting == kQuipProgrammer;
    }
    f.ExportPathDevice = S(form_->txtExportDevice->text());
    f.ExportPathNetwork = S(form_->txtExportNetwork->text());
    f.TarnexProgKey = S(form_->txtTarnexKey->text());
    // The password is taken as typed, without trimming, unlike the other text fields.
    f.PGQMPassword = form_->txtPGQMPassword->text().toStdString();
    f.VTRSiteCode = form_->spnVTRSiteCode->value();
    f.AutoPinGenerationDigits = form_->spnPinDigits->value();
    activation_.Store(f, kActivation);
    expiration_.Store(f, kExpiration);
    f.AuditQtyMax = form_->spnMaxAudits->value();
}

}  // namespace tessera::gui

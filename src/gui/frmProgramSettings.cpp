/*
 * Runs the program settings dialog. The constructor groups the default-date widgets, sets captions
 * and choices, and shows the facility's values. It also disables the facility-only parts when no
 * open connection exists, and connects signals last. OK and Purge Now both go through Save. Save
 * checks the two date groups and the transfer tool, writes the widgets into the facility through
 * ChangeProgramSettings with the Store callback, saves a changed transfer tool on its own and
 * shows the settings again. Purge Now asks first and purges only after that save succeeds.
 */
#include "gui/frmProgramSettings.h"

#include <QFileInfo>

#include "app/FacilitySettings.h"
#include "audit/AuditMask.h"
#include "audit/AuditPurge.h"
#include "base/Settings.h"
#include "base/Texts.h"
#include "gui/DialogGeometry.h"
#include "gui/PathField.h"
#include "gui/QtText.h"
#include "gui/StatusMessage.h"
#include "ui_frmProgramSettings.h"

namespace tessera::gui {
frmProgramSettings::frmProgramSettings(clsFacility& facility, clsDBConnection* connection, Ui& ui,
                                       QWidget* parent)
    : QDialog(parent),
      form_(new ::Ui::frmProgramSettings),
      facility_(facility),
      connection_(connection),
      ui_(ui) {
    form_->setupUi(this);
    for (QLineEdit* path : {form_->txtBackupLocation, form_->txtExportDevice,
                            form_->txtExportNetwork, form_->txtTransferTool})
        ShowWholePath(*path);
    RememberGeometry(*this);
    // The date groups are put together before SetCaptions and FillChoices, which set up and
    // caption them.
    activation_ = {form_->grpActivation,    form_->radActivationFixed,
                   form_->dteActivation,    form_->radActivationRelative,
                   form_->spnActivationQty, form_->cboActivationUnit};
    expiration_ = {form_->grpExpiration,    form_->radExpirationFixed,
                   form_->dteExpiration,    form_->radExpirationRelative,
                   form_->spnExpirationQty, form_->cboExpirationUnit};
    SetCaptions();
    FillChoices();
    // Values are shown before Connect, so filling the Max Audits box does not go through the
    // signal; Show updates the disk-space label itself.
    Show();
    EnableFacilityParts();
    Connect();
}

frmProgramSettings::~frmProgramSettings() = default;

// A null connection means no facility, and a closed one counts the same.
bool frmProgramSettings::FacilityOpen() const { return connection_ && connection_->IsOpen(); }

void frmProgramSettings::EnableFacilityParts() {
    // Without an open facility its own settings cannot be read or saved.
    const QList<QWidget*> facilityParts{form_->tabCredentials,  form_->tabDates,
                                        form_->cmdPurgeNow,     form_->txtTarnexKey,
                                        form_->txtPGQMPassword, form_->spnVTRSiteCode};
    for (QWidget* part : facilityParts) part->setEnabled(FacilityOpen());
}

void frmProgramSettings::Connect() {
    // The disk-space estimate follows the Max Audits box as it changes.
    connect(form_->spnMaxAudits, &QSpinBox::valueChanged, this, &frmProgramSettings::ShowDiskSpace);
    connect(form_->cmdBackupLocation, &QToolButton::clicked, this,
            [this] { ChooseFolder(form_->txtBackupLocation); });
    connect(form_->cmdExportDevice, &QToolButton::clicked, this,
            [this] { ChooseFolder(form_->txtExportDevice); });
    connect(form_->cmdExportNetwork, &QToolButton::clicked, this,
            [this] { ChooseFolder(form_->txtExportNetwork); });
    connect(form_->cmdTransferTool, &QToolButton::clicked, this, [this] {
        // A cancelled dialog returns nothing and leaves the field as it was.
        if (const auto tool = ui_.ChooseFile(Text(0, "Select the Transfer Tool"),
                                             Text(0, "All Files (*)|*"), false))
            form_->txtTransferTool->setText(Q(tool->string()));
    });
    connect(form_->cmdPurgeNow, &QPushButton::clicked, this, &frmProgramSettings::PurgeNow);
    connect(form_->buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Save()) accept();
    });
    connect(form_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void frmProgramSettings::ChooseFolder(QLineEdit* field) {
    if (const auto folder = ui_.ChooseFolder(Text(0, "Select Folder")))
        field->setText(Q(folder->string()));
}

void frmProgramSettings::ShowDiskSpace(int maxAudits) {
    form_->lblDiskSpace->setText(Q(DiskSpaceRequired(maxAudits)));
}

// A tool chosen here that cannot be run would only be found out at the next tour; one kept as
// it was does not stop the other settings from being saved.
bool frmProgramSettings::TransferToolRuns() {
    const QString tool = form_->txtTransferTool->text().trimmed();
    const QFileInfo file(tool);
    // An unchanged tool always passes, even when its file is gone; a new one must be an existing
    // executable file.
    if (tool == Q(facility_.TransferTool) || (file.isFile() && file.isExecutable())) return true;
    ui_.Message(Text(0, "The transfer tool cannot be run: ") + tool.toStdString() + "\n" +
                    Text(0, "Choose the program that carries the files to the programmer."),
                Text(0, "Transfer Tool"), Icon::Exclamation);
    // The Programming tab is brought forward so the user sees the field that stopped the save.
    form_->tabs->setCurrentWidget(form_->tabProgramming);
    form_->txtTransferTool->setFocus();
    return false;
}

bool frmProgramSettings::Save() {
    // Checks run in this order and stop at the first failure, so only one message is shown and
    // nothing is saved.
    if (!activation_.Check(ui_) || !expiration_.Check(ui_) || !TransferToolRuns()) return false;
    const auto saved =
        ChangeProgramSettings(facility_, connection_, ui_, [this](clsFacility& f) { Store(f); });
    if (!saved) return false;
    // The tool is a setting of its own, outside the set the window saves at once.
    const std::string tool = form_->txtTransferTool->text().trimmed().toStdString();
    // The tool is saved only when it differs from the facility's value; a non-empty answer is the
    // reason it was refused.
    if (tool != facility_.TransferTool) {
        if (const std::string refused = ChangeSetting(facility_, ui_, "TransferTool", tool);
            !refused.empty()) {
            ui_.Message(refused, Text(0, "Transfer Tool"), Icon::Exclamation);
            return false;
        }
    }
    // The result of the main save is reported only after the tool has been saved too.
    const bool ok = Succeeded(*saved, ui_);
    Show();  // the save may have converted Tarnex locks or turned the programmer off
    return ok;
}

void frmProgramSettings::PurgeNow() {
    // Short-circuits: no purge without an open facility, without the user's agreement, or when the
    // save fails.
    if (!FacilityOpen() || !AgreeToSaveBeforePurge(ui_) || !Save()) return;
    // The wait cursor stays for the whole purge and ends when this function returns.
    WaitCursor wait(ui_);
    Succeeded(PurgeAudits(facility_, *connection_, ui_), ui_);
}

}  // namespace tessera::gui

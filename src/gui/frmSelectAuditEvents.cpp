/*
 * Lets the person tick which audit event codes the facility keeps, and turns the ticks into one
 * mask string. FillList fills the list once from AuditEventChoices, and each item carries its
 * numeric code in Qt::UserRole. Select turns a mask into ticks and ChosenMask turns ticks back
 * into a mask, both through those stored codes. The constructor ticks facility.AuditsToSave and
 * Default ticks kDefaultAuditsToSave. Save hands the mask to SaveAuditMask, keeps it in result_ on
 * success, and emits restartMonitorRequested when that call asks for a restart.
 */
#include "gui/frmSelectAuditEvents.h"

#include <QPushButton>

#include "audit/AuditEventChoices.h"
#include "audit/AuditMask.h"
#include "base/Texts.h"
#include "gui/DialogGeometry.h"
#include "gui/HelpPages.h"
#include "gui/QtText.h"
#include "gui/StatusMessage.h"
#include "ui_frmSelectAuditEvents.h"

namespace tessera::gui {
frmSelectAuditEvents::frmSelectAuditEvents(clsFacility& facility, clsDBConnection& connection,
                                           Ui& ui, bool monitorRunning, QWidget* parent)
    : QDialog(parent),
      form_(new ::Ui::frmSelectAuditEvents),
      facility_(facility),
      connection_(connection),
      ui_(ui),
      monitorRunning_(monitorRunning) {
    // setupUi creates every form_ widget, so it must run before the captions, list and connections
    // below touch them.
    form_->setupUi(this);
    RememberGeometry(*this);
    SetCaptions();
    // The list must be filled before Select, because Select only ticks items that already exist.
    FillList();
    Select(facility.AuditsToSave);
    // A double click on any item ticks every event, not just the clicked one.
    connect(form_->lstEvents, &QListWidget::itemDoubleClicked, this, [this] {
        for (int row = 0; row < form_->lstEvents->count(); ++row)
            form_->lstEvents->item(row)->setCheckState(Qt::Checked);
    });
    connect(form_->buttons->button(QDialogButtonBox::Save), &QPushButton::clicked, this,
            &frmSelectAuditEvents::Save);
    connect(form_->buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &frmSelectAuditEvents::SelectDefault);
    connect(form_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(form_->buttons, &QDialogButtonBox::helpRequested, this, [this] { OpenHelp(*this); });
}

frmSelectAuditEvents::~frmSelectAuditEvents() = default;

void frmSelectAuditEvents::SetCaptions() {
    setWindowTitle(Q(Text(0, "Audit Configuration")));
    form_->lblInstructions->setText(
        Q(Text(0,
               "Select the Events from the list below that you would like the Monitor "
               "program to save for later reference.")));
    form_->buttons->button(QDialogButtonBox::Save)->setText(Q(Text(0, "&Save")));
    form_->buttons->button(QDialogButtonBox::RestoreDefaults)->setText(Q(Text(0, "&Default")));
    form_->buttons->button(QDialogButtonBox::Close)->setText(Q(Text(0, "&Close")));
    form_->buttons->button(QDialogButtonBox::Help)->setText(Q(Text(0, "&Help")));
}

void frmSelectAuditEvents::FillList() {
    for (const auto& choice : AuditEventChoices()) {
        auto* item = new QListWidgetItem(Q(choice.text), form_->lstEvents);
        item->setData(Qt::UserRole, choice.code);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
}

void frmSelectAuditEvents::Select(const std::string& mask) {
    const auto kept = CodesOfAuditMask(mask);
    for (int row = 0; row < form_->lstEvents->count(); ++row) {
        QListWidgetItem* item = form_->lstEvents->item(row);
        // Events whose code is not in the mask are unticked, so a mask replaces the earlier ticks
        // rather than adding to them.
        const bool keep = kept.contains(item->data(Qt::UserRole).toInt());
        item->setCheckState(keep ? Qt::Checked : Qt::Unchecked);
    }
}

std::string frmSelectAuditEvents::ChosenMask() const {
    // A std::set keeps the codes sorted and free of repeats, so the same ticks always reach
    // AuditMaskOfCodes in the same order.
    std::set<std::int32_t> codes;
    for (int row = 0; row < form_->lstEvents->count(); ++row) {
        const QListWidgetItem* item = form_->lstEvents->item(row);
        if (item->checkState() == Qt::Checked) codes.insert(item->data(Qt::UserRole).toInt());
    }
    return AuditMaskOfCodes(codes);
}

void frmSelectAuditEvents::SelectDefault() { Select(kDefaultAuditsToSave); }

void frmSelectAuditEvents::Save() {
    const std::string mask = ChosenMask();
    bool restartMonitor = false;
    // When saving fails, result_ keeps its earlier value and no restart is requested.
    if (!Succeeded(
            SaveAuditMask(facility_, connection_, ui_, mask, monitorRunning_, restartMonitor),
            ui_)) {
        return;
    }
    result_ = mask;
    if (restartMonitor) emit restartMonitorRequested();
}

}  // namespace tessera::gui

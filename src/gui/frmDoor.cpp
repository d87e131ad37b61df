/*
 * Edits one door in a modal window over a DoorEdit. Edit loads the door, or starts a new one of
 * type kQMLock, and runs the window; the constructor builds every field from edit_. Choosing a
 * lock type runs ChangeDoorLockType on edit_, then rebuilds the credential check boxes, the
 * summary, the lock settings and the holiday and auto-unlock lists for the new type. Save copies
 * every field back into edit_ and passes it to SaveDoorWithRules, closing only on kSuccess. reject
 * asks through CloseAsking when unsaved_ sees changes made after the constructor's Remember.
 */
#include "gui/frmDoor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "catalog/HandReaderSpecs.h"
#include "gui/DialogGeometry.h"
#include "gui/LockSettingsFields.h"
#include "gui/QtText.h"
#include "gui/ReadOrTell.h"
#include "gui/Widgets.h"
#include "gui/frmHandReaderSetup.h"
#include "gui/frmTerminalSetup.h"
#include "model/DoorSaveRules.h"
#include "store/ScheduleStore.h"

namespace tessera::gui {
namespace {

// The credential types in the order the check boxes and summaries list them; each value is a bit
// tested against a type's mask.
constexpr std::int32_t kCredentialBits[] = {kCredPIN,     kCredIButton, kCredTarnex,
                                            kCredCard,    kCredHIDCard, kCredHand,
                                            kCredMechKey};

QListWidget* CheckList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setMinimumWidth(150);
    return list;
}

// A linear search: true when number appears anywhere in numbers.
bool Holds(const std::vector<std::int32_t>& numbers, std::int32_t number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

QGroupBox* Group(QWidget* parent, const std::string& title, QLayout* content) {
    auto* box = new QGroupBox(Q(title), parent);
    box->setLayout(content);
    return box;
}

// The list's title with the lock's limit; a lock that holds none is offered none.
void ShowLimit(QGroupBox& box, const std::string& title, std::int32_t limit) {
    // For example, "Holidays" with a limit of 32 reads "Holidays (at most 32)"; a limit of 0
    // disables the whole box.
    box.setTitle(Q(title + " (" + Text(0, "at most ") + std::to_string(limit) + ")"));
    box.setEnabled(limit > 0);
}

// What a lock type takes and holds, as the list of types shows it.
std::string LockTypeSummary(const clsDeviceTypes& types, std::int32_t type,
                            const clsFacility& facility) {
    const clsCredentialTypes credentials;
    std::string taken;
    for (const std::int32_t bit : kCredentialBits) {
        // Types missing from the lock type's default mask are skipped, and the names of the rest
        // are joined with ", ".
        if ((types.GetDefCredBitMaskByType(type) & bit) == 0) continue;
        taken += (taken.empty() ? "" : ", ") +
                 credentials.GetLocalName(static_cast<std::int16_t>(bit));
    }
    const auto lock = MakeDeviceSpec(type, facility);
    // A capacity of zero replaces the whole summary, whatever credentials the mask names.
    if (lock->UserCapacity() == 0) return Text(0, "Not programmed: keys only");
    // For example, taken types A and B, 500 users, 16 time zones, 4 per right and 32 holidays give
    // "Takes A, B; 500 users, 16 time zones (4 a right), 32 holidays".
    return Text(0, "Takes ") + (taken.empty() ? Text(0, "no credentials") : taken) + "; " +
           std::to_string(lock->UserCapacity()) + Text(0, " users, ") +
           std::to_string(types.GetMaxTotalTimeZones(type)) + Text(0, " time zones (") +
           std::to_string(types.GetMaxTimeZonesPerAccess(type)) + Text(0, " a right), ") +
           std::to_string(lock->MaxHolidays()) + Text(0, " holidays");
}

}  // namespace

bool frmDoor::Edit(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                   std::int32_t DoorNumber, QWidget* parent) {
    // The edit is replaced by NewDoorEdit for door 0, or filled in place by LoadDoorEdit.
    DoorEdit edit(connection);
    if (DoorNumber == 0) {
        edit = NewDoorEdit(connection, kQMLock);
    } else if (const Status read = LoadDoorEdit(connection, DoorNumber, edit); read != kSuccess) {
        // A failed read shows the status's text, opens no window and returns false.
        ui.Message(ErrorText(read), Text(0, "Unable to Read Door"), Icon::Critical);
        return false;
    }
    frmDoor window(facility, connection, ui, std::move(edit), parent);
    // True only when Save accepted the window.
    return window.exec() == QDialog::Accepted;
}

frmDoor::frmDoor(clsFacility& facility, clsDBConnection& connection, Ui& ui, DoorEdit edit,
                 QWidget* parent)
    : QDialog(parent),
      facility_(facility),
      connection_(connection),
      ui_(ui),
      edit_(std::move(edit)),
      name_(NamedEdit(this, "txtName", edit_.door.Name)),
      group_(NamedEdit(this, "txtGroup", edit_.door.GroupName)),
      type_(new QComboBox(this)),
      typeSummary_(new QLabel(this)),
      notes_(NamedEdit(this, "txtNotes", edit_.door.Notes)),
      credentialBox_(new QWidget(this)),
      settingsBox_(new QVBoxLayout),
      holidays_(CheckList(this, "lstHolidays")),
      autoUnlocks_(CheckList(this, "lstAutoUnlocks")),
      holidayBox_(GroupAround({}, holidays_, this)),
      autoUnlockBox_(GroupAround({}, autoUnlocks_, this)) {
    setObjectName("frmDoor");
    // A new door (ID 0) is titled "New Door"; an existing one takes its stored name.
    setWindowTitle(Q(edit_.door.ID ? Text(0, "Door") + " - " + edit_.door.Name
                                   : Text(0, "New Door")));
    type_->setObjectName("cboLockType");
    typeSummary_->setObjectName("lblLockTypeSummary");
    typeSummary_->setWordWrap(true);
    // FillLockTypes selects the door's type and shows its summary before TypeChosen is connected,
    // so filling the list changes nothing in edit_.
    FillLockTypes();
    auto* general = new QFormLayout;
    general->addRow(Q(Text(0, "Door &Name")), name_);
    general->addRow(Q(Text(0, "&Group")), group_);
    general->addRow(Q(Text(0, "&Lock Type")), type_);
    general->addRow(QString(), typeSummary_);
    general->addRow(Q(Text(0, "N&otes")), notes_);
    general->addRow(Q(Text(0, "Credentials")), credentialBox_);
    auto* calendar = new QHBoxLayout;
    calendar->addWidget(holidayBox_);
    calendar->addWidget(autoUnlockBox_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmDoor::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(general);
    left->addWidget(Group(this, Text(0, "Lock Settings"), settingsBox_));
    left->addStretch();
    columns->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    right->addLayout(calendar);
    columns->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    // The first check boxes come from the stored type's default mask; later ones use the mask
    // ChangeDoorLockType returns.
    ShowCredentialTypes(clsDeviceTypes().GetDefCredBitMaskByType(edit_.door.DevType));
    ShowTypeSettings();
    FillCalendar();
    // This is connected only after everything is built, so none of the earlier index changes reach
    // TypeChosen.
    connect(type_, &QComboBox::currentIndexChanged, this, &frmDoor::TypeChosen);
    // The window is at least 860 by 480, or larger when its contents need it.
    resize(sizeHint().expandedTo(QSize(860, 480)));
    RememberGeometry(*this);
    // The snapshot is taken after every field is filled, so only later edits count as unsaved.
    unsaved_.Remember();
}

void frmDoor::reject() {
    const std::string door = edit_.door.ID != 0 ? edit_.door.Name : Text(0, "this door");
    // A new door is called "this door" in the question, and the lambda lets CloseAsking save
    // through the same rules as OK.
    CloseAsking(*this, unsaved_, ui_, door, [this] { return Save(); });
}

// By name, each with what it takes and holds beside it in the list.
void frmDoor::FillLockTypes() {
    const clsDeviceTypes types;
    std::vector<std::pair<std::string, std::int32_t>> named;
    // Type codes run from 1 to Count; a code with an empty name is skipped.
    for (std::int32_t type = 1; type <= types.Count(); ++type) {
        if (types.GetName(type).empty()) continue;  // the unassigned code
        named.emplace_back(types.GetLocalName(type), type);
    }
    // Pairs sort by local name, and by code when two names are equal.
    std::sort(named.begin(), named.end());
    for (const auto& [name, type] : named) {
        type_->addItem(Q(name), type);
        // Each summary is stored as its item's tooltip, which ShowTypeSummary reads back for the
        // label.
        type_->setItemData(type_->count() - 1, Q(LockTypeSummary(types, type, facility_)),
                           Qt::ToolTipRole);
    }
    // findData gives -1 when the door's DevType is not listed, which leaves no current item and an
    // empty summary.
    type_->setCurrentIndex(type_->findData(edit_.door.DevType));
    ShowTypeSummary();
}

void frmDoor::ShowTypeSummary() {
    typeSummary_->setText(type_->currentData(Qt::ToolTipRole).toString());
}

void frmDoor::TypeChosen() {
    const std::int32_t offered =
        ChangeDoorLockType(edit_, type_->currentData().toInt(), facility_);
    ShowCredentialTypes(offered);
    ShowTypeSummary();
    ShowTypeSettings();
    // The current checks are saved into edit_ before FillCalendar clears and refills the lists, so
    // items still offered stay checked.
    edit_.holidays = CheckedNumbers(*holidays_);
    edit_.autoUnlocks = CheckedNumbers(*autoUnlocks_);
    FillCalendar();
}

// The types the lock accepts, the door's own ones checked.
void frmDoor::ShowCredentialTypes(std::int32_t offered) {
    // The old layout and direct child widgets are deleted first, because a widget can hold only
    // one layout.
    delete credentialBox_->layout();
    qDeleteAll(credentialBox_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    credentialTypes_.clear();
    auto* row = new QHBoxLayout(credentialBox_);
    row->setContentsMargins(0, 0, 0, 0);
    const clsCredentialTypes types;
    for (const std::int32_t bit : kCredentialBits) {
        if ((offered & bit) == 0) continue;
        auto* check = new QCheckBox(Q(types.GetLocalName(static_cast<std::int16_t>(bit))),
                                    credentialBox_);
        check->setObjectName(Q("chkCredential" + std::to_string(bit)));
        check->setProperty("bit", bit);
        // The checked state comes from edit_.door.CredentialSupport, not from the boxes being
        // replaced.
        check->setChecked((edit_.door.CredentialSupport & bit) != 0);
        row->addWidget(check);
        credentialTypes_.push_back(check);
    }
    // When the lock offers no types, a "None" label stands in and ChosenCredentialTypes yields 0.
    if (credentialTypes_.empty()) row->addWidget(new QLabel(Q(Text(0, "None")), credentialBox_));
    row->addStretch();
}

void frmDoor::ShowTypeSettings() {
    // On the first call settings_ is null and the delete does nothing; each later call drops the
    // fields built for the previous type.
    delete settings_;
    settings_ = new LockSettingsFields(edit_, facility_, this);
    connect(settings_, &LockSettingsFields::ReaderSetupRequested, this, &frmDoor::OpenReaderSetup);
    // The fields go into the same group layout, so it holds one set of lock settings at a time.
    settingsBox_->addWidget(settings_);
}

void frmDoor::OpenReaderSetup() {
    // The setup window is titled with the name as typed, saved or not.
    edit_.door.Name = name_->text().trimmed().toStdString();
    // Apply writes the fields into edit_, so the setup windows see the values now shown.
    settings_->Apply();
    // A clsDSZEL lock spec opens the hand-reader setup; otherwise only kVantor doors open the
    // terminal setup, and any other type does nothing.
    if (auto* reader = dynamic_cast<clsDSZEL*>(&edit_.door.LockSpec())) {
        frmHandReaderSetup::Open(connection_, ui_, *reader, this);
    } else if (edit_.door.DevType == kVantor) {
        frmTerminalSetup(connection_, ui_, edit_, this).exec();
        // The fields show the saved setup's capacity; rebuilt once the button's click is over.
        QMetaObject::invokeMethod(this, &frmDoor::ShowTypeSettings, Qt::QueuedConnection);
    }
}

// Holidays are offered only in the modes the lock type takes.
void frmDoor::FillCalendar() {
    holidays_->clear();
    autoUnlocks_->clear();
    // The limits come from the lock spec of edit_, which follows the type now chosen.
    const clsDeviceSpec& lock = edit_.door.LockSpec();
    ShowLimit(*holidayBox_, Text(0, "Holidays"), lock.MaxHolidays());
    ShowLimit(*autoUnlockBox_, Text(0, "AutoUnlocks"), lock.MaxAutoUnlocks());
    const clsDeviceTypes types;
    std::vector<HolidayRecord> holidays;
    // The read status goes to ReadOrTell, and whatever the vector then holds is listed.
    ReadOrTell(ui_, ScheduleStore(connection_).GetHolidays(holidays));
    for (const HolidayRecord& holiday : holidays) {
        // A holiday whose mode the type does not take is left out of the list, so Save's
        // CheckedNumbers drops it from edit_.holidays.
        if (!HolidayOffered(types, edit_.door.DevType, holiday.Mode)) continue;
        AddCheckItem(*holidays_, Q(holiday.Name), holiday.Number,
                     Holds(edit_.holidays, holiday.Number));
    }
    std::vector<AutoUnlockRecord> autoUnlocks;
    ReadOrTell(ui_, ScheduleStore(connection_).GetAutoUnlocks(autoUnlocks));
    // Auto-unlocks are all offered, whatever the lock type.
    for (const AutoUnlockRecord& autoUnlock : autoUnlocks) {
        AddCheckItem(*autoUnlocks_, Q(autoUnlock.Name), autoUnlock.Number,
                     Holds(edit_.autoUnlocks, autoUnlock.Number));
    }
}

std::int32_t frmDoor::ChosenCredentialTypes() const {
    std::int32_t mask = 0;
    for (const QCheckBox* check : credentialTypes_) {
        // Each box carries its bit in the "bit" property set by ShowCredentialTypes; checked boxes
        // with bits 1 and 4 give a mask of 5.
        if (check->isChecked()) mask |= check->property("bit").toInt();
    }
    return mask;
}

bool frmDoor::Save() {
    clsDevice& door = edit_.door;
    // Name and group are trimmed; notes are kept as typed.
    door.Name = name_->text().trimmed().toStdString();
    door.GroupName = group_->text().trimmed().toStdString();
    door.Notes = notes_->text().toStdString();
    door.CredentialSupport = ChosenCredentialTypes();
    settings_->Apply();
    edit_.holidays = CheckedNumbers(*holidays_);
    edit_.autoUnlocks = CheckedNumbers(*autoUnlocks_);
    // LastModified is stamped from the facility clock before the save rules run, so a refused save
    // still leaves the stamp in edit_.
    door.LastModified = facility_.GetClock().Now();
    // On anything but kSuccess the window stays open, and edit_ keeps everything entered.
    if (SaveDoorWithRules(edit_, connection_, facility_, ui_) != kSuccess) return false;
    accept();
    return true;
}

}  // namespace tessera::gui

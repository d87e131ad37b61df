/*
 * Builds a form of a door's lock settings and keeps, for each editable field, a closure that
 * writes it back, so nothing reaches the door until Apply runs them. The constructor adds the
 * read-only functions and keypad rows, then the capacity for every type but mechanical, then one
 * group of rows chosen by the lock spec's dynamic type. Most closures come from WhenChanged and
 * write only a value that differs from the one first shown. The setters hold references or
 * pointers into the object LockSpec() returned, so that object must stay the same until Apply.
 */
#include "gui/LockSettingsFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <type_traits>

#include "base/Texts.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"
#include "catalog/FunctionTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/MechanicalSpec.h"
#include "catalog/OfflineLockSpecs.h"
#include "catalog/TarnexSpec.h"
#include "catalog/TerminalSpec.h"
#include "gui/QtText.h"

namespace tessera::gui {
namespace {

// The parent takes ownership, so widgets made here are deleted with the form, and the object name
// lets tests find them.
template <typename Widget>
Widget* Named(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

QSpinBox* NamedSpin(QWidget* parent, const char* name, int low, int high, int value) {
    auto* spin = Named<QSpinBox>(parent, name);
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

QCheckBox* NamedCheck(QWidget* parent, const char* name, const std::string& text, bool checked) {
    auto* check = Named<QCheckBox>(parent, name);
    check->setText(Q(text));
    check->setChecked(checked);
    return check;
}

// Tests each bit from 1 upward while it is not above the mask: a mask of 5 names bits 1 and 4,
// joined as "A, B". A mask of 0 or below runs no loop and gives an empty label.
QString FunctionNames(std::int32_t mask) {
    const clsFunctionTypes functions;
    QStringList names;
    for (std::int32_t bit = 1; bit <= mask; bit <<= 1) {
        if (mask & bit) names << Q(functions.GetLocalName(static_cast<std::int16_t>(bit)));
    }
    return names.join(", ");
}

QString KeypadText(std::uint8_t buttons) {
    // Zero buttons reads "None"; any other count reads, for example, "12 buttons".
    if (buttons == 0) return Q(Text(0, "None"));
    return Q(std::to_string(buttons) + Text(0, " buttons"));
}

// Writes a field only when the person changed it, so an edit keeps the stored text as it was
// written, even where another program padded a number differently.
template <typename Value, typename Read, typename Write>
std::function<void()> WhenChanged(Value shown, Read read, Write write) {
    // The shown value is copied when the field is built, so a field changed and then set back to
    // its first value writes nothing; QString compares exactly, so a change of spaces alone still
    // counts.
    return [shown, read, write] {
        if (const Value now = read(); now != shown) write(now);
    };
}

struct MechanicalField {
    MechanicalKey key;
    const char* name;
    const char* label;
};

// The eight mechanical key codes in form order: each entry gives the field's object name and
// label, and its key picks which code of the lock the field reads and writes.
constexpr MechanicalField kKeyCodes[] = {{MechanicalKey::GGGGMK, "txtGGGGMK", "GGGGMK"},
                                         {MechanicalKey::GGGMK, "txtGGGMK", "GGGMK"},
                                         {MechanicalKey::GGMK, "txtGGMK", "GGMK"},
                                         {MechanicalKey::GMK, "txtGMK", "GMK"},
                                         {MechanicalKey::MK, "txtMK", "MK"},
                                         {MechanicalKey::CK, "txtCK", "CK"},
                                         {MechanicalKey::OBY1, "txtOBY1", "OBY1"},
                                         {MechanicalKey::OBY2, "txtOBY2", "OBY2"}};

}  // namespace

LockSettingsFields::LockSettingsFields(DoorEdit& edit, const clsFacility& facility, QWidget* parent)
    : QWidget(parent), edit_(edit), form_(new QFormLayout(this)) {
    setObjectName("LockSettingsFields");
    form_->setContentsMargins(0, 0, 0, 0);
    // Rows and apply_ entries both follow this order: functions and keypad, capacity, then the
    // type's own settings.
    AddAccepted();
    // Mechanical doors get no capacity row, so no SetUserCapacity call is made for them; Apply
    // still copies the capacity from the spec.
    if (edit_.door.DevType != kMechanical) AddCapacity(facility);
    AddTypeSettings();
}

void LockSettingsFields::Apply() {
    // Runs the closures in the order the fields were added; all but the Tarnex reset flag write
    // only changed values.
    for (const auto& apply : apply_) apply();
    // Copied from the spec only after every field is written, so the door's own copies follow
    // whatever the setters left in the spec.
    edit_.door.UserCapacity = edit_.door.LockSpec().UserCapacity();
    edit_.door.PropertyString = edit_.door.LockSpec().PropertyString();
}

void LockSettingsFields::AddAccepted() {
    auto* functions = Named<QLabel>(this, "lblFunctions");
    functions->setText(FunctionNames(clsDeviceTypes().GetFunctionSupport(edit_.door.DevType)));
    functions->setWordWrap(true);
    form_->addRow(Q(Text(0, "Functions")), functions);
    auto* keypad = Named<QLabel>(this, "lblKeypad");
    keypad->setText(KeypadText(edit_.door.LockSpec().KeypadButtons()));
    form_->addRow(Q(Text(0, "Keypad")), keypad);
}

// The lock's own capacity is its limit; a door stored with more keeps what it has.
void LockSettingsFields::AddCapacity(const clsFacility& facility) {
    clsDeviceSpec& lock = edit_.door.LockSpec();
    // QSpinBox clamps the value to 1..limit before it is recorded as shown. With 500 stored and a
    // limit of 300, the box shows 300 and records 300, so untouched it writes nothing and the door
    // keeps 500.
    const int limit = UserCapacityLimit(edit_.door, facility);
    QSpinBox* capacity = NamedSpin(this, "txtCapacity", 1, limit, lock.UserCapacity());
    // Shows the limit beside the value, as in "250 of 300".
    capacity->setSuffix(Q(Text(0, " of ") + std::to_string(limit)));
    form_->addRow(Q(Text(0, "User Capacity")), capacity);
    apply_.push_back(WhenChanged(
        capacity->value(), [capacity] { return capacity->value(); },
        [&lock](int value) { lock.SetUserCapacity(value); }));
}

void LockSettingsFields::AddTypeSettings() {
    clsDeviceSpec& settings = edit_.door.LockSpec();
    // The first cast that succeeds picks the group of rows; a spec of none of these types adds no
    // rows of its own.
    if (auto* deadbolt = dynamic_cast<clsDeadboltSpec*>(&settings)) {
        QCheckBox* disable =
            NamedCheck(this, "chkDisableLockLeave", Text(0, "Disable Lock && Leave"),
                       deadbolt->DisableLockLeave() != 0);
        form_->addRow(QString(), disable);
        apply_.push_back(WhenChanged(
            disable->isChecked(), [disable] { return disable->isChecked(); },
            [deadbolt](bool value) { deadbolt->SetDisableLockLeave(value ? 1 : 0); }));
    } else if (auto* lock = dynamic_cast<clsOfflineLockSpec*>(&settings)) {
        QCheckBox* fpi =
            NamedCheck(this, "chkFirstPersonIn", Text(0, "First Person In"), lock->UseFPI());
        form_->addRow(QString(), fpi);
        apply_.push_back(WhenChanged(
            fpi->isChecked(), [fpi] { return fpi->isChecked(); },
            [lock](bool value) { lock->SetUseFPI(value); }));
    } else if (auto* tarnex = dynamic_cast<clsDSTNX*>(&settings)) {
        auto* id = Named<QLabel>(this, "lblGlobalUID");
        // A zero ID has not been assigned yet, so the label shows that one is given on saving.
        id->setText(tarnex->GlobalUID() ? QString::number(tarnex->GlobalUID())
                                        : Q(Text(0, "Given when saved")));
        form_->addRow(Q(Text(0, "Tarnex Global ID")), id);
        QCheckBox* reset =
            NamedCheck(this, "chkResetPointID", Text(0, "Reset Point ID"), edit_.resetPointID);
        form_->addRow(QString(), reset);
        // The reset flag belongs to the edit, not the spec, so it is written on every Apply rather
        // than only when it changed.
        apply_.push_back([this, reset] { edit_.resetPointID = reset->isChecked(); });
    } else if (auto* controller = dynamic_cast<clsDSPGC*>(&settings)) {
        QCheckBox* update =
            NamedCheck(this, "chkUpdateSetup", Text(0, "Update Setup During Programming"),
                       controller->UpdateSetupDuringProgramming());
        form_->addRow(QString(), update);
        apply_.push_back(WhenChanged(
            update->isChecked(), [update] { return update->isChecked(); },
            [controller](bool value) { controller->SetUpdateSetupDuringProgramming(value); }));
        // The controller gets the same setup button as a hand reader, but disabled, with its
        // reason in the tooltip.
        AddUnavailableSetupButton("cmdReaderSetup", "Hand Reader &Setup...");
    } else if (auto* reader = dynamic_cast<clsDSZEL*>(&settings)) {
        AddConnection(*reader);
        // The reader's and the terminal's setup buttons raise the same signal; the form listening
        // to it decides which setup to open.
        connect(AddSetupButton("cmdReaderSetup", "Hand Reader &Setup..."), &QPushButton::clicked,
                this, &LockSettingsFields::ReaderSetupRequested);
    } else if (auto* terminal = dynamic_cast<clsDSVTR*>(&settings)) {
        AddConnection(*terminal);
        connect(AddSetupButton("cmdTerminalSetup", "Terminal &Setup..."), &QPushButton::clicked,
                this, &LockSettingsFields::ReaderSetupRequested);
    } else if (dynamic_cast<clsDSMEC*>(&settings)) {
        AddMechanicalKeys();
    }
}

// Hand readers and terminals: TCP/IP or a serial line, and the reader's address on it.
template <typename LockSettings>
void LockSettingsFields::AddConnection(LockSettings& lock) {
    auto* kind = Named<QComboBox>(this, "cboConnection");
    kind->addItems({Q(Text(0, "TCP/IP")), Q(Text(0, "Serial"))});
    // Only 1 selects Serial; any other stored value shows TCP/IP. A stored 2 shows index 0, and
    // because index 0 is what gets compared, it is rewritten only if the person picks a
    // connection.
    kind->setCurrentIndex(lock.ConnectionType() == 1 ? 1 : 0);
    auto* address = Named<QLineEdit>(this, "txtIPAddress");
    address->setText(Q(lock.TCPIPAddress()));
    // A stored port of 0 or below shows as 1, and one above 9 is clamped to 9 by the box; either
    // is written back only if the person changes it.
    QSpinBox* serial = NamedSpin(this, "txtComPort", 1, 9, std::max(1, lock.ComPort()));
    QSpinBox* reader = NamedSpin(this, "txtReaderAddress", 0, 254, lock.readerAddress());
    form_->addRow(Q(Text(0, "Connection")), kind);
    form_->addRow(Q(Text(0, "IP Address")), address);
    // Only the terminal type has a TCP port; if constexpr drops this block for hand readers, so
    // their spec type needs no PortNumber.
    if constexpr (std::is_same_v<LockSettings, clsDSVTR>) {
        QSpinBox* port = NamedSpin(this, "txtPort", 1, 65535, lock.PortNumber());
        form_->addRow(Q(Text(0, "TCP Port")), port);
        apply_.push_back(WhenChanged(
            port->value(), [port] { return port->value(); },
            [&lock](int value) { lock.SetPortNumber(value); }));
    }
    // The TCP port row, when present, sits between the IP address and the serial port.
    form_->addRow(Q(Text(0, "Serial Port (COM)")), serial);
    form_->addRow(Q(Text(0, "Reader Address")), reader);
    // Enables just the field of the chosen connection; the other keeps its value and is still
    // written on Apply if it was changed.
    const auto showKind = [address, serial](int index) {
        address->setEnabled(index == 0);
        serial->setEnabled(index == 1);
    };
    // Called once to match the stored connection, then on every change of the combo box.
    showKind(kind->currentIndex());
    connect(kind, &QComboBox::currentIndexChanged, this, showKind);
    apply_.push_back(WhenChanged(
        kind->currentIndex(), [kind] { return kind->currentIndex(); },
        [&lock](int value) { lock.SetConnectionType(value); }));
    apply_.push_back(WhenChanged(
        address->text(), [address] { return address->text(); },
        [&lock](const QString& value) { lock.SetTCPIPAddress(value.trimmed().toStdString()); }));
    apply_.push_back(WhenChanged(
        serial->value(), [serial] { return serial->value(); },
        [&lock](int value) { lock.SetComPort(value); }));
    apply_.push_back(WhenChanged(
        reader->value(), [reader] { return reader->value(); },
        [&lock](int value) { lock.SetreaderAddress(value); }));
}

QPushButton* LockSettingsFields::AddSetupButton(const char* name, const char* text) {
    auto* setup = Named<QPushButton>(this, name);
    setup->setText(Q(Text(0, text)));
    form_->addRow(QString(), setup);
    return setup;
}

// The Palmgate QM controller's setup window comes with a later version.
void LockSettingsFields::AddUnavailableSetupButton(const char* name, const char* text) {
    QPushButton* setup = AddSetupButton(name, text);
    setup->setEnabled(false);
    setup->setToolTip(
        Q(Text(0, "Needs the connection to the reader, which comes with a later version")));
}

void LockSettingsFields::AddMechanicalKeys() {
    // Reached only from the clsDSMEC branch of AddTypeSettings, where the same cast has already
    // succeeded.
    auto* lock = dynamic_cast<clsDSMEC*>(&edit_.door.LockSpec());
    auto* keyWay = Named<QLineEdit>(this, "txtKeyWay");
    // setText cuts a longer stored keyway to four characters, and the cut text is the value
    // compared, so the stored keyway is replaced only if the person edits the field.
    keyWay->setMaxLength(4);
    keyWay->setText(Q(lock->KeyWay()));
    form_->addRow(Q(Text(0, "Keyway")), keyWay);
    apply_.push_back(WhenChanged(
        keyWay->text(), [keyWay] { return keyWay->text(); },
        [lock](const QString& value) { lock->SetKeyWay(value.toStdString()); }));
    for (const MechanicalField& field : kKeyCodes) {
        auto* code = Named<QLineEdit>(this, field.name);
        code->setMaxLength(10);
        code->setText(Q(lock->KeyCode(field.key)));
        form_->addRow(Q(field.label), code);
        apply_.push_back(WhenChanged(
            code->text(), [code] { return code->text(); },
            [lock, key = field.key](const QString& value) {
                lock->SetKeyCode(key, value.toStdString());
            }));
    }
}

}  // namespace tessera::gui

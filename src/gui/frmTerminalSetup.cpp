/*
 * Builds one field for each terminal setting and sends or stores the entered values through
 * TerminalSetupEdit. The constructor walks TerminalSettings() in order and pushes each field into
 * fields_, so fields_[i] matches setting i and Entered() returns values in that order. Settings
 * that are not address-wide alternate between two form columns. Address-wide ones go into a
 * separate group together with the notes from AddressWideNotes. Update Reader runs
 * setup_.UpdateReader over link_ through RunInBackground, Save calls setup_.Save, and closing goes
 * through MayClose.
 */
#include "gui/frmTerminalSetup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "gui/BackgroundRun.h"
#include "gui/DialogGeometry.h"
#include "gui/QtText.h"
#include "readers/OnLineLinks.h"

namespace tessera::gui {
namespace {

// "Keys Enabled" -> "cboKeysEnabled": the field's name for the tests.
QString FieldName(const char* prefix, std::string_view setting) {
    // Keeps only letters and digits after the prefix; for example, FieldName("txt", "Relay Time
    // (s)") gives "txtRelayTimes".
    QString name = prefix;
    for (const char c : setting) {
        // The cast to unsigned char is needed because std::isalnum is undefined for negative char
        // values.
        if (std::isalnum(static_cast<unsigned char>(c))) name += QChar(c);
    }
    return name;
}

QString Label(const TerminalSetting& setting) { return Q(Text(0, setting.name)); }

std::int64_t FieldValue(const QWidget* field) {
    // A combo box gives its current index, which is the stored value because SettingField set the
    // index from it. Every other field is a spin box, since SettingField makes only these two
    // kinds.
    if (const auto* choice = qobject_cast<const QComboBox*>(field)) return choice->currentIndex();
    return qobject_cast<const QSpinBox*>(field)->value();
}

}  // namespace

frmTerminalSetup::frmTerminalSetup(clsDBConnection& connection, Ui& ui, DoorEdit& edit,
                                   QWidget* parent)
    : QDialog(parent),
      ui_(ui),
      setup_(connection, edit),
      link_(readers::OnLineLinkOptions(connection.Facility(), &readerWait_)) {
    setObjectName("frmTerminalSetup");
    setWindowTitle(Q(Text(0, "Terminal Setup") + " - " + edit.door.Name));
    const auto settings = TerminalSettings();
    std::vector<std::size_t> shared;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    std::size_t own = 0;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        QWidget* field = SettingField(settings[i], setup_.Setup().Value(i));
        // Settings the edit does not allow changing are still shown, but disabled.
        field->setEnabled(setup_.Editable(i));
        fields_.push_back(field);
        // Address-wide fields are held back for the shared group, yet they stay in fields_ at
        // index i so Entered keeps the setting order.
        if (settings[i].addressWide) {
            shared.push_back(i);
            continue;
        }
        (own++ % 2 == 0 ? left : right)->addRow(Label(settings[i]), field);
    }
    // Runs once every field exists, including the shared ones, so all of them get one width.
    SameWidths();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(24);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    // Must come after the loop, because SharedSettings reads fields_ by setting index.
    layout->addLayout(SharedSettings(shared));
    layout->addStretch(1);
    layout->addLayout(Commands());
    RememberGeometry(*this);
}

QWidget* frmTerminalSetup::SettingField(const TerminalSetting& setting, std::int64_t value) {
    if (!setting.choices.empty()) {
        auto* choice = new QComboBox(this);
        choice->setObjectName(FieldName("cbo", setting.name));
        for (const std::string_view text : setting.choices)
            choice->addItem(Q(Text(0, text)));
        // For a choice setting, the stored value is the index of the chosen text.
        choice->setCurrentIndex(static_cast<int>(value));
        return choice;
    }
    auto* number = new QSpinBox(this);
    number->setObjectName(FieldName("txt", setting.name));
    // QSpinBox clamps setValue to this range, so a stored value above high is shown as high.
    number->setRange(0, static_cast<int>(setting.high));
    number->setValue(static_cast<int>(value));
    return number;
}

// The address-wide settings with what the window says of them.
QLayout* frmTerminalSetup::SharedSettings(const std::vector<std::size_t>& shared) {
    auto* form = new QFormLayout;
    for (const std::size_t i : shared) form->addRow(Label(TerminalSettings()[i]), fields_[i]);
    QStringList notes;
    for (const std::string& note : setup_.AddressWideNotes()) notes << Q(note);
    // The notes label is added only when there is something to say.
    if (!notes.isEmpty()) {
        auto* label = new QLabel(notes.join("\n"), this);
        label->setObjectName("lblAddressWide");
        label->setWordWrap(true);
        form->addRow(label);
    }
    auto* box = new QGroupBox(Q(Text(0, "All Readers at this Address")), this);
    box->setLayout(form);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto* layout = new QVBoxLayout;
    layout->addWidget(box);
    return layout;
}

QLayout* frmTerminalSetup::Commands() {
    auto* update = new QPushButton(Q(Text(0, "&Update Reader")), this);
    update->setObjectName("cmdUpdateReader");
    auto* save = new QPushButton(Q(Text(0, "&Save")), this);
    save->setObjectName("cmdSave");
    auto* close = new QPushButton(Q(Text(0, "&Close")), this);
    close->setObjectName("cmdClose");
    connect(update, &QPushButton::clicked, this, &frmTerminalSetup::UpdateReader);
    connect(save, &QPushButton::clicked, this, &frmTerminalSetup::Save);
    // Close goes through the reject override, so MayClose also applies to it, just as it does to
    // Esc and the title bar.
    connect(close, &QPushButton::clicked, this, &frmTerminalSetup::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(update);
    row->addStretch(1);
    row->addWidget(save);
    row->addWidget(close);
    return row;
}

// Every field as wide as the widest, so the rows line up in both columns and the group.
void frmTerminalSetup::SameWidths() {
    int width = 0;
    // The widest size hint among all fields becomes the fixed width of each of them.
    for (const QWidget* field : fields_) width = std::max(width, field->sizeHint().width());
    for (QWidget* field : fields_) field->setFixedWidth(width);
}

std::vector<std::int64_t> frmTerminalSetup::Entered() const {
    std::vector<std::int64_t> values;
    for (const QWidget* field : fields_) values.push_back(FieldValue(field));
    return values;
}

bool frmTerminalSetup::UpdateReader() {
    const std::vector<std::int64_t> entered = Entered();
    // The field values are read on the window's thread before the background run, and the worker
    // uses only that copy.
    return RunInBackground(
        ui_, [&](Ui& worker) { return setup_.UpdateReader(link_, worker, entered); });
}

bool frmTerminalSetup::Save() { return setup_.Save(ui_, Entered()); }

void frmTerminalSetup::reject() {
    // The window stays open when MayClose says no.
    if (setup_.MayClose(ui_)) QDialog::reject();
}

}  // namespace tessera::gui

/*
 * Edits one person in a dialog whose text fields are built at run time from a table of member
 * pointers, so showing, reading and length limits all follow the same list. The constructor either
 * loads the person and credentials by user number or starts a new person with the facility's
 * default dates. It then shows them and records the shown state in unsaved_, so closing can tell
 * whether typing would be lost. Storing goes through StoreTyped, which copies the fields into
 * person_ and saves them. Save then marks the stored state kept in held_, and done undoes whatever
 * was stored but not kept, so only OK makes a save stick.
 */
#include "gui/frmPersonInfo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "base/DefaultDates.h"
#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "catalog/FunctionTypes.h"
#include "gui/DialogGeometry.h"
#include "gui/QtText.h"
#include "gui/ReadOrTell.h"
#include "gui/TypedDateTimeField.h"
#include "gui/frmAddCredential.h"
#include "gui/frmCredentialHistory.h"
#include "gui/frmDisposeCredential.h"
#include "model/CredentialDisposal.h"
#include "model/PersonRules.h"
#include "store/PeopleStore.h"
#include "store/PersonFields.h"
#include "ui_frmPersonInfo.h"

namespace tessera::gui {
namespace {

// The person's text fields in the order of the window, left column first.
struct TextField {
    // The object name under which the line edit is created and later found with findChild.
    const char* name;
    const char* label;
    // The PersonRecord string this field shows and fills; it also gives the field's maximum
    // length.
    std::string PersonRecord::*member;
    // True puts the field in the left form column, false in the right.
    bool left;
};

// Adding an entry here is enough to show, read and limit a new text field, because every use loops
// over this table.
const TextField kTextFields[] = {
    {"txtLastName", "&Last Name", &PersonRecord::LastName, true},
    {"txtFirstName", "&First Name", &PersonRecord::FirstName, true},
    {"txtInitial", "&Initial", &PersonRecord::PersonInitial, true},
    {"txtHomePhone", "&Home Phone", &PersonRecord::HomePhone, true},
    {"txtWorkPhone", "&Work Phone", &PersonRecord::WorkPhone, true},
    {"txtCellPhone", "&Cell Phone", &PersonRecord::CellPhone, true},
    {"txtEMail", "&E-mail", &PersonRecord::eMail, true},
    {"txtForeignID", "Foreign &ID", &PersonRecord::ForeignID, true},
    {"txtAddress1", "Address &1", &PersonRecord::Address1, false},
    {"txtAddress2", "Address &2", &PersonRecord::Address2, false},
    {"txtAddress3", "Address &3", &PersonRecord::Address3, false},
    {"txtCity", "Ci&ty", &PersonRecord::City, false},
    {"txtState", "&State", &PersonRecord::State, false},
    {"txtCountry", "Co&untry", &PersonRecord::Country, false},
    {"txtPostal", "&Postal Code", &PersonRecord::Postal, false},
};

// A date of 0 means none: the box is unticked, the field disabled and no value shown.
void ShowDate(QCheckBox* used, TypedDateTimeField* date, OleDate value) {
    used->setChecked(value != 0);
    date->setEnabled(value != 0);
    if (value != 0) date->Show(value);
}

// A date ticked while empty starts at the given date, so it is never one long past.
void StartWhenTicked(QCheckBox* used, TypedDateTimeField* date, OleDate start) {
    // Only an empty field is filled on ticking, so unticking and ticking again keeps a date the
    // user had typed.
    QObject::connect(used, &QCheckBox::toggled, date, [date, start](bool ticked) {
        date->setEnabled(ticked);
        if (ticked && !date->Value()) date->Show(start);
    });
}

// The ticked date, 0 when not ticked; nullopt after telling the person it cannot be read.
std::optional<OleDate> TypedDate(const QCheckBox* used, TypedDateTimeField* date, Ui& ui) {
    // An unticked date yields 0, the same "no date" value that ShowDate reads as unticked.
    if (!used->isChecked()) return 0.0;
    return date->Read(ui);
}

}  // namespace

frmPersonInfo::frmPersonInfo(clsDBConnection& connection, Ui& ui, std::int32_t userNumber,
                             QWidget* parent)
    : QDialog(parent), form_(new ::Ui::frmPersonInfo), connection_(connection), ui_(ui) {
    form_->setupUi(this);
    RememberGeometry(*this);
    setWindowTitle(Q(Text(0, "Personal Information")));
    for (const TextField& field : kTextFields) {
        // Each edit is parented to the dialog and later found by its object name, so no member
        // holds it.
        auto* edit = new QLineEdit(this);
        edit->setObjectName(field.name);
        // The limit comes from the store's length for the same member, so typed text cannot exceed
        // the column.
        edit->setMaxLength(static_cast<int>(PersonFieldLength(field.member)));
        (field.left ? form_->fieldsLeft : form_->fieldsRight)
            ->addRow(Q(Text(0, field.label)), edit);
    }
    auto* group = new QComboBox(this);
    group->setObjectName("cboGroup");
    // Editable so a group not yet in the store can be typed as well as chosen.
    group->setEditable(true);
    std::vector<std::string> groups;
    ReadOrTell(ui_, PeopleStore(connection_).GetGroupNames(groups));
    for (const auto& name : groups) group->addItem(Q(name));
    form_->fieldsRight->addRow(Q(Text(0, "&Group")), group);
    form_->txtNotes->setMaxLength(static_cast<int>(PersonFieldLength(&PersonRecord::Notes)));
    form_->dteActivation->SetUp(DateTimeKind::Date, Text(0, "Activation"));
    form_->dteExpiration->SetUp(DateTimeKind::Date, Text(0, "Expiration"));
    const clsFacility& facility = connection_.Facility();
    // With no facility default, a ticked date starts at today.
    const OleDate today = facility.GetClock().Today();
    StartWhenTicked(form_->chkActivation, form_->dteActivation,
                    DefaultActivationDate(facility).value_or(today));
    StartWhenTicked(form_->chkExpiration, form_->dteExpiration,
                    DefaultExpirationDate(facility).value_or(today));
    connect(form_->buttons, &QDialogButtonBox::accepted, this, [this] {
        // A failed save leaves the window open with what was typed.
        if (Save()) accept();
    });
    connect(form_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* history =
        form_->buttons->addButton(Q(Text(0, "Credential &History")), QDialogButtonBox::ActionRole);
    history->setObjectName("cmdHistory");
    // A new person has no stored ID, so there is no history to show until the person is stored.
    history->setEnabled(userNumber != 0);
    connect(history, &QPushButton::clicked, this, [this] {
        frmCredentialHistory(connection_, person_.ID, person_.FullName(), this).exec();
    });
    QPushButton* add =
        form_->buttons->addButton(Q(Text(0, "A&dd Credential")), QDialogButtonBox::ActionRole);
    add->setObjectName("cmdAddCredential");
    connect(add, &QPushButton::clicked, this, [this, history] {
        // A credential needs its holder stored: a new person is saved first.
        const bool newPerson = person_.ID == 0;
        if (newPerson && !StoreTyped()) return;
        if (newPerson) unsaved_.ChangedElsewhere();
        history->setEnabled(true);
        // Once the person is stored, credentials can also be removed.
        findChild<QPushButton*>("cmdRemoveCredential")->setEnabled(true);
        if (AddCredential(connection_, ui_, person_, this)) {
            unsaved_.ChangedElsewhere();
            // The credential list is read again so the table shows what the store now holds.
            person_.GetCredentials();
            ShowCredentials();
        }
    });
    QPushButton* remove =
        form_->buttons->addButton(Q(Text(0, "&Remove Credential")), QDialogButtonBox::ActionRole);
    remove->setObjectName("cmdRemoveCredential");
    remove->setEnabled(userNumber != 0);
    connect(remove, &QPushButton::clicked, this, &frmPersonInfo::RemoveSelectedCredential);
    if (userNumber != 0) {
        // A person is loaded by number together with the credentials; a new person instead takes
        // the facility's default dates, 0 where there is none.
        person_.UpdateFromDB(userNumber);
        person_.GetCredentials();
    } else {
        person_.Activation = DefaultActivationDate(facility).value_or(0);
        person_.Deactivation = DefaultExpirationDate(facility).value_or(0);
    }
    // ShowPerson ticks each date box only for a non-zero date.
    ShowPerson();
    ShowCredentials();
    // Typing starts with the name, not with the first tick box.
    findChild<QLineEdit*>("txtLastName")->setFocus();
    // Remembered only after everything is shown, so the baseline is the values on screen.
    unsaved_.Remember();
}

void frmPersonInfo::reject() {
    // The question names the person only when it was stored before.
    const std::string who = person_.ID != 0 ? person_.FullName() : Text(0, "this person");
    // Save is handed over as the action to take when the user chooses to keep the changes.
    CloseAsking(*this, unsaved_, ui_, who, [this] { return Save(); });
}

// Whatever OK has not kept goes.
void frmPersonInfo::done(int result) {
    // Runs on every way out, accept or reject; after Save has kept the stored state there is
    // nothing left to undo.
    held_.Undo();
    QDialog::done(result);
}

frmPersonInfo::~frmPersonInfo() = default;

void frmPersonInfo::ShowPerson() {
    for (const TextField& field : kTextFields)
        findChild<QLineEdit*>(field.name)->setText(Q(person_.*field.member));
    findChild<QComboBox*>("cboGroup")->setCurrentText(Q(person_.Group));
    form_->txtNotes->setText(Q(person_.Notes));
    ShowDate(form_->chkActivation, form_->dteActivation, person_.Activation);
    ShowDate(form_->chkExpiration, form_->dteExpiration, person_.Deactivation);
}

bool frmPersonInfo::TakeTypedValues() {
    // Expiration is read only after activation reads, so at most one message is shown; any failure
    // returns before person_ is touched, leaving it as it was.
    const auto activation = TypedDate(form_->chkActivation, form_->dteActivation, ui_);
    const auto expiration =
        activation ? TypedDate(form_->chkExpiration, form_->dteExpiration, ui_) : std::nullopt;
    if (!expiration) return false;
    for (const TextField& field : kTextFields)
        person_.*field.member = findChild<QLineEdit*>(field.name)->text().trimmed().toStdString();
    person_.Group = findChild<QComboBox*>("cboGroup")->currentText().trimmed().toStdString();
    person_.Notes = form_->txtNotes->text().toStdString();
    person_.Activation = *activation;
    person_.Deactivation = *expiration;
    return true;
}

void frmPersonInfo::ShowCredentials() {
    const clsCredentialTypes types;
    const clsFunctionTypes functions;
    QTableWidget* table = form_->tblCredentials;
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels(
        {Q(Text(0, "Type")), Q(Text(0, "Function")), Q(Text(0, "Value")), Q(Text(0, "Plus PIN"))});
    table->horizontalHeader()->setStretchLastSection(true);
    // Sorting is off while rows are filled; otherwise Qt could reorder rows between setItem calls
    // and scatter a credential's cells over different rows.
    table->setSortingEnabled(false);
    table->setRowCount(person_.CredentialCount());
    for (int row = 0; row < person_.CredentialCount(); ++row) {
        const clsCredential& credential = person_.Credential(row);
        const std::string cells[] = {
            types.GetLocalName(static_cast<std::int16_t>(credential.cType)),
            functions.GetLocalName(static_cast<std::int16_t>(credential.cFunction)), credential.Value,
            credential.PlusPin};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(Q(cells[column]));
            item->setData(Qt::UserRole, row);  // the credential's index in the person
            table->setItem(row, column, item);
        }
    }
    // Sorting is switched back on only once each row is complete.
    table->setSortingEnabled(true);
    table->resizeColumnsToContents();
}

bool frmPersonInfo::RemoveSelectedCredential() {
    // Only the first selected row is removed.
    const QModelIndexList selected = form_->tblCredentials->selectionModel()->selectedRows();
    if (selected.isEmpty()) return false;
    // The rows may be sorted: each remembers its credential's index in the person.
    const int index =
        form_->tblCredentials->item(selected.front().row(), 0)->data(Qt::UserRole).toInt();
    const bool removed =
        DeleteCredentialEntry(ui_, person_, index, frmDisposeCredential::Chooser(this));
    if (removed) unsaved_.ChangedElsewhere();
    // Redrawn whether or not the removal went ahead, so the table matches person_.
    ShowCredentials();
    return removed;
}

bool frmPersonInfo::Save() {
    // The stored state is marked kept only after a successful store, so a failed OK leaves earlier
    // held changes to be undone on close.
    if (!StoreTyped()) return false;
    held_.Keep();
    return true;
}

bool frmPersonInfo::StoreTyped() {
    // When a date cannot be read, nothing is saved; otherwise the core checks the person before
    // saving it.
    if (!TakeTypedValues() || !SavePersonEntry(ui_, person_)) return false;
    // The saved values become the new baseline for the unsaved-changes question.
    unsaved_.Remember();
    return true;
}

bool frmPersonInfo::Edit(clsDBConnection& connection, Ui& ui, std::int32_t userNumber,
                         QWidget* parent) {
    frmPersonInfo window(connection, ui, userNumber, parent);
    // Accepted comes only from OK after a successful Save, so true means the person was saved.
    return window.exec() == QDialog::Accepted;
}

}  // namespace tessera::gui

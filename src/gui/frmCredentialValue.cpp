/*
 * Edits one credential's value, plus-PIN and function for a person, shaping the form by credential
 * type. Cards get card-data fields that fill the value. PINs get a Generate button, a double-click
 * generator and, with a six-digit keypad, a hint showing which PINs look alike. Types read at the
 * desk get a Read button. Save copies the fields into the credential and hands it to
 * AddCredentialToPerson, and the dialog closes only when that succeeds.
 */
#include "gui/frmCredentialValue.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "gui/CardDataFields.h"
#include "gui/DeskReadButton.h"
#include "gui/FunctionList.h"
#include "gui/QtText.h"
#include "gui/Widgets.h"
#include "model/CredentialRules.h"
#include "model/PinRules.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera::gui {
namespace {

// The reader buttons of types read at the desk, disabled until their reader is connected.
QPushButton* AddReaderButton(QDialogButtonBox* buttons, std::int32_t CredType) {
    // kCredPIN and kCredMechKey get no Read button; the null return makes the constructor skip
    // connecting one.
    if (CredType == kCredPIN || CredType == kCredMechKey) return nullptr;
    QPushButton* read = buttons->addButton(Q(Text(0, "&Read")), QDialogButtonBox::ActionRole);
    read->setObjectName("cmdRead");
    // The button starts disabled; for cards, ConnectRead enables it according to card_->CanRead().
    read->setEnabled(false);
    return read;
}

}  // namespace

frmCredentialValue::frmCredentialValue(clsDBConnection& connection, Ui& ui, clsPerson& person,
                                       clsCredential& credential, QWidget* parent)
    : CredentialDialog(connection, ui, person, credential, credential.cType, parent),
      value_(NamedEdit(this, "txtValue", credential.Value)),
      plusPin_(NamedEdit(this, "txtPlusPin", credential.PlusPin)),
      functions_(new QListWidget(this)) {
    setObjectName("frmCredentialValue");
    functions_->setObjectName("lstFunction");
    FillFunctionList(*functions_, credential.cType, credential.cFunction);
    auto* fields = new QFormLayout;
    // The card fields are built before the Value row, so their rows come first, and they are given
    // the value edit to fill.
    if (credential.cType == kCredCard)
        card_ = new CardDataFields(connection.Facility(), ui_, *fields, *value_, this);
    fields->addRow(Q(Text(0, "Value")), value_);
    if (credential.cType == kCredPIN && connection.Facility().SixDigitKeypadInUse)
        AddKeypadButtons(*fields);
    if (credential.cType == kCredCard) {
        fields->addRow(Q(Text(0, "Plus PIN")), plusPin_);
    } else {
        // For other types the plus-PIN edit stays hidden but still holds the credential's own
        // PlusPin, which Save copies back unchanged.
        plusPin_->hide();
    }
    fields->addRow(Q(Text(0, "Function")), functions_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    if (credential.cType == kCredPIN) {
        QPushButton* generate =
            buttons->addButton(Q(Text(0, "&Generate")), QDialogButtonBox::ActionRole);
        generate->setObjectName("cmdGenerate");
        connect(generate, &QPushButton::clicked, this, &frmCredentialValue::GeneratePin);
        // Only PIN dialogs install the filter, which turns a double-click in the value into
        // GeneratePin.
        value_->installEventFilter(this);
    }
    // A value taken from stock is not read again.
    if (QPushButton* read = AddReaderButton(buttons, credential.cType); read && credential.ID == 0)
        ConnectRead(*read, credential.cType);
    // A value taken from stock is the stock credential's own.
    value_->setReadOnly(credential.ID != 0);
    // OK runs Save instead of accept, so a refused save leaves the dialog open with what was
    // typed.
    connect(buttons, &QDialogButtonBox::accepted, this, &frmCredentialValue::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

// A card is read into the card fields, the other types into the value.
void frmCredentialValue::ConnectRead(QPushButton& read, std::int32_t CredType) {
    // Without card fields the read goes straight into value_ through ConnectDeskRead.
    if (!card_) return ConnectDeskRead(read, *value_, connection_.Facility(), ui_, CredType);
    // For cards the enabled state is taken once, here, from card_.
    read.setEnabled(card_->CanRead());
    connect(&read, &QPushButton::clicked, card_, &CardDataFields::Read);
}

// Six-button keypads press one button for two digits: the buttons show which PINs look alike.
void frmCredentialValue::AddKeypadButtons(QFormLayout& fields) {
    auto* buttons = new QLabel(this);
    buttons->setObjectName("lblKeypadButtons");
    // The lambda captures the label and is run once for the current text, then again on every
    // textChanged.
    const auto show = [buttons](const QString& pin) {
        buttons->setText(Q(KeypadButtons(pin.toStdString())));
    };
    show(value_->text());
    connect(value_, &QLineEdit::textChanged, this, show);
    fields.addRow(Q(Text(0, "Six-Button Keypad")), buttons);
}

void frmCredentialValue::GeneratePin() {
    // The qualified name reaches the core function, not this member; it gets the credential's ID
    // and fresh random digits, and a nullopt result leaves the value untouched.
    if (const auto pin = tessera::GeneratePin(ui_, connection_, credential_.ID, RandomDigits()))
        value_->setText(Q(*pin));
}

bool frmCredentialValue::Save() {
    if (card_) {
        // Card data must pass DataOnOK; on failure nothing is copied into credential_ and the
        // dialog stays open.
        const auto data = card_->DataOnOK();
        if (!data) return false;
        value_->setText(Q(*data));
    }
    credential_.Value = value_->text().toStdString();
    credential_.PlusPin = plusPin_->text().toStdString();
    // A zero from SelectedFunction keeps the credential's current function.
    if (const std::int32_t function = SelectedFunction(*functions_)) credential_.cFunction = function;
    // The fields are already in credential_ before the core's check, so after a refusal
    // credential_ still holds what was typed.
    if (!AddCredentialToPerson(ui_, connection_, person_, credential_)) return false;
    accept();
    return true;
}

bool frmCredentialValue::eventFilter(QObject* watched, QEvent* event) {
    if (watched == value_ && event->type() == QEvent::MouseButtonDblClick) {
        GeneratePin();
        // Returning true consumes the double-click, so the line edit does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tessera::gui

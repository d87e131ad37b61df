/*
 * Adds a card format list, a facility code field, a hot-stamp field and two convert buttons to a
 * dialog's form. Each conversion works between the dialog's card data field and these codes, using
 * the chosen format. The desk card reader is either one driven through a ProxLibrary built from
 * the facility's setting or a keyboard wedge. ReadCard shows a wait dialog and reads through
 * whichever of the two is set. Format() turns the list's chosen item back into the format string
 * that every core call is given.
 */
#include "gui/CardDataFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "base/Facility.h"
#include "base/Texts.h"
#include "catalog/CardData.h"
#include "catalog/CardFormats.h"
#include "catalog/ReaderCardData.h"
#include "desk/DeskCardRead.h"
#include "desk/ProxLibrary.h"
#include "gui/DeskCardReadDialog.h"
#include "gui/QtText.h"
#include "gui/Widgets.h"

namespace tessera::gui {
CardDataFields::CardDataFields(const clsFacility& facility, Ui& ui, QFormLayout& form,
                               QLineEdit& cardData, QWidget* parent)
    : QObject(parent),
      facility_(facility),
      ui_(ui),
      library_(MakeProxLibrary(
          ParseDeskCardReader(facility.DeskCardReader).value_or(DeskCardReaderKind::None))),
      cardData_(cardData),
      formats_(new QComboBox(parent)),
      facilityCode_(new QLineEdit(parent)),
      hotStamp_(new QLineEdit(parent)) {
    formats_->setObjectName("cboFormat");
    facilityCode_->setObjectName("txtFacilityCode");
    hotStamp_->setObjectName("txtHotStamp");
    ItemList items;
    // Each item carries its format index as item data, which Format() later matches against
    // clsCardFormats.
    clsCardFormats().FillListBox(items);
    for (const ItemList::Item& item : items.Items()) formats_->addItem(Q(item.text), item.itemData);
    form.addRow(Q(Text(0, "Format")), formats_);
    form.addRow(Q(Text(0, "Facility Code")), facilityCode_);
    form.addRow(Q(Text(0, "Hot Stamp No.")), hotStamp_);
    QPushButton* toData =
        Named(new QPushButton(Q(Text(0, "Convert &HotStamp")), parent), "cmdConvertHotStamp");
    QPushButton* toCodes =
        Named(new QPushButton(Q(Text(0, "Convert Card &Data")), parent), "cmdConvertCardData");
    connect(toData, &QPushButton::clicked, this, &CardDataFields::ConvertHotStamp);
    connect(toCodes, &QPushButton::clicked, this, &CardDataFields::ConvertCardData);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(toData);
    buttons->addWidget(toCodes);
    buttons->addStretch();
    // The empty label puts the two buttons under the fields, in the value column.
    form.addRow(QString(), buttons);
    // Without a reader connected the window works on without one.
    canRead_ = library_ ? StartDeskCardReader(*library_, facility_, ui_)
                        : ParseDeskCardReader(facility.DeskCardReader) == DeskCardReaderKind::Wedge;
}

CardDataFields::~CardDataFields() = default;

std::string CardDataFields::Format() const {
    // Finds the format whose FormatIndex equals the chosen item's data; if no format matches, the
    // result is an empty string.
    const clsCardFormats formats;
    const int chosen = formats_->currentData().toInt();
    for (std::int16_t i = 0; i < formats.Count(); ++i) {
        if (formats.FormatIndex(i) == chosen) return formats.CardFormat(i);
    }
    return "";
}

bool CardDataFields::ConvertHotStamp() {
    const std::string data = MakeCardData(ui_, hotStamp_->text().toStdString(), Format(),
                                          facilityCode_->text().toStdString());
    // An empty result or the unknown-data marker means the core made no card data, so the dialog's
    // field keeps its text.
    if (data.empty() || data == kUnknownCardData) return false;
    cardData_.setText(Q(data));
    return true;
}

bool CardDataFields::ConvertCardData() {
    const auto card = CardDataToHotStamp(ui_, Format(), cardData_.text().toStdString());
    if (!card) return false;
    facilityCode_->setText(QString::number(card->FacilityCode));
    hotStamp_->setText(QString::number(card->HotStamp));
    return true;
}

std::optional<ReaderCard> CardDataFields::ReadCard() {
    // The library reader is started again on each read, because it may have been unplugged since
    // the dialog opened; a wedge reader has nothing to start.
    if (library_ && !StartDeskCardReader(*library_, facility_, ui_)) {
        ui_.Message(Text(0, "No desk card reader is connected"), DeskReadTitle(),
                    Icon::Exclamation);
        return std::nullopt;
    }
    // The wait dialog is parented to the form's window and stays open until this function returns.
    DeskCardReadDialog wait(formats_->window());
    wait.show();
    const WaitClock clock{{}, DeskCardReadDialog::PauseProcessingInput};
    if (library_) return ReadProxCard(ui_, *library_, Format(), wait.Waiting(), clock);
    // A wedge reader types the card into the wait dialog, so its text is parsed with the chosen
    // format and the typed facility code.
    if (!WaitForDeskCard(ui_, wait.Waiting(), clock)) return std::nullopt;
    return WedgeCardData(ui_, wait.Typed(), Format(), facilityCode_->text().toStdString());
}

bool CardDataFields::Read() {
    // The check comes before any waiting, so no read starts without a format.
    if (!CardFormatChosen(ui_, Format())) return false;
    const auto card = ReadCard();
    if (!card) return false;
    cardData_.setText(Q(card->CardData));
    facilityCode_->setText(QString::number(card->FacilityCode));
    hotStamp_->setText(QString::number(card->HotStamp));
    return true;
}

std::optional<std::string> CardDataFields::DataOnOK() const {
    const std::string data =
        CardDataOnOK(ui_, cardData_.text().toStdString(), hotStamp_->text().toStdString(),
                     Format(), facilityCode_->text().toStdString());
    // The unknown marker is turned into nullopt, so callers never save it as card data.
    if (data == kUnknownCardData) return std::nullopt;
    return data;
}

}  // namespace tessera::gui

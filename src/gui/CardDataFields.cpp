#include "gui/CardDataFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "base/Texts.h"
#include "catalog/CardData.h"
#include "catalog/CardFormats.h"
#include "gui/QtText.h"

namespace tessera::gui {

CardDataFields::CardDataFields(Ui& ui, QWidget* parent)
    : QWidget(parent),
      ui_(ui),
      formats_(new QComboBox(this)),
      facilityCode_(new QLineEdit(this)),
      hotStamp_(new QLineEdit(this)) {
    formats_->setObjectName("cboFormat");
    facilityCode_->setObjectName("txtFacilityCode");
    hotStamp_->setObjectName("txtHotStamp");
    ItemList items;
    clsCardFormats().FillListBox(items);
    for (const ItemList::Item& item : items.Items()) formats_->addItem(Q(item.text), item.itemData);
    auto* layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(Q(Text(0, "Format")), formats_);
    layout->addRow(Q(Text(0, "Facility Code")), facilityCode_);
    layout->addRow(Q(Text(0, "Hot Stamp")), hotStamp_);
}

std::string CardDataFields::Format() const {
    const clsCardFormats formats;
    const int chosen = formats_->currentData().toInt();
    for (std::int16_t i = 0; i < formats.Count(); ++i) {
        if (formats.FormatIndex(i) == chosen) return formats.CardFormat(i);
    }
    return "";
}

std::string CardDataFields::MakeData() const {
    const std::string data = MakeCardData(ui_, hotStamp_->text().toStdString(), Format(),
                                          facilityCode_->text().toStdString());
    return data == kUnknownCardData ? "" : data;
}

}  // namespace tessera::gui

#pragma once
// A card's format, facility code and hot-stamp number in the card dialog's form, with the
// conversions the core makes between them and the card data.

#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "catalog/ReaderCardData.h"
#include "platform/Ui.h"

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace tessera {
class clsFacility;
class ProxLibrary;
}  // namespace tessera

namespace tessera::gui {

class CardDataFields : public QObject {
public:
    // Adds the rows and the two convert buttons to form; cardData is the dialog's value field.
    // Starts the desk card reader the settings name, when it is one the program configures.
    CardDataFields(const clsFacility& facility, Ui& ui, QFormLayout& form, QLineEdit& cardData,
                   QWidget* parent);
    ~CardDataFields() override;

    // True when a desk card reader is there to read from (a keyboard-wedge reader always is).
    bool CanRead() const { return canRead_; }
    // The dialog's Read: a card of the chosen format from the desk card reader, into the card
    // data and the codes. False after telling the person why nothing was read.
    bool Read();

    // Hot stamp and facility code into card data; false after the core told the person why not.
    bool ConvertHotStamp();
    // Card data back into facility code and hot stamp.
    bool ConvertCardData();
    // The card data to save: as typed, or made from the codes when only they were filled in.
    // nullopt when the codes gave none (the core told the person why).
    std::optional<std::string> DataOnOK() const;

private:
    std::string Format() const;
    std::optional<ReaderCard> ReadCard();

    const clsFacility& facility_;
    Ui& ui_;
    std::unique_ptr<ProxLibrary> library_;  // the reader configured through its library
    bool canRead_ = false;
    QLineEdit& cardData_;
    QComboBox* formats_;
    QLineEdit* facilityCode_;
    QLineEdit* hotStamp_;
};

}  // namespace tessera::gui

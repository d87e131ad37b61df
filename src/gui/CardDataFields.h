#pragma once
// A card's format, facility code and hot-stamp number in the card dialog's form, with the
// conversions the core makes between them and the card data.

#include <QObject>
#include <optional>
#include <string>

#include "platform/Ui.h"

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace tessera::gui {

class CardDataFields : public QObject {
public:
    // Adds the rows and the two convert buttons to form; cardData is the dialog's value field.
    CardDataFields(Ui& ui, QFormLayout& form, QLineEdit& cardData, QWidget* parent);

    // Hot stamp and facility code into card data; false after the core told the person why not.
    bool ConvertHotStamp();
    // Card data back into facility code and hot stamp.
    bool ConvertCardData();
    // The card data to save: as typed, or made from the codes when only they were filled in.
    // nullopt when the codes gave none (the core told the person why).
    std::optional<std::string> DataOnOK() const;

private:
    std::string Format() const;

    Ui& ui_;
    QLineEdit& cardData_;
    QComboBox* formats_;
    QLineEdit* facilityCode_;
    QLineEdit* hotStamp_;
};

}  // namespace tessera::gui

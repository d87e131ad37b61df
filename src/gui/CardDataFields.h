#pragma once
// A card's format, facility code and hot-stamp number, from which the core makes the card data.

#include <QWidget>
#include <string>

#include "platform/Ui.h"

class QComboBox;
class QLineEdit;

namespace tessera::gui {

class CardDataFields : public QWidget {
public:
    CardDataFields(Ui& ui, QWidget* parent);

    // The card data of the fields; empty after the core told the person why there is none.
    std::string MakeData() const;

private:
    std::string Format() const;

    Ui& ui_;
    QComboBox* formats_;
    QLineEdit* facilityCode_;
    QLineEdit* hotStamp_;
};

}  // namespace tessera::gui

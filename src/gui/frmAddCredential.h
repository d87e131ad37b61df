#pragma once
// Adding a credential to a person: the type among those the facility uses, the stock offer
// for keys and cards, then the type's details.

#include <QStringList>
#include <vector>

#include "model/CredentialRules.h"
#include "platform/Ui.h"

class QWidget;

namespace tessera {
class clsDBConnection;
class clsPerson;
}  // namespace tessera

namespace tessera::gui {

// True when a credential was added to the person.
bool AddCredential(clsDBConnection& connection, Ui& ui, clsPerson& person, QWidget* parent);

// The rows of the type and stock choosers.
QStringList TypeRows(const std::vector<OfferedCredentialType>& offered);
QStringList StockRows(const std::vector<CredentialRecord>& stock);

}  // namespace tessera::gui

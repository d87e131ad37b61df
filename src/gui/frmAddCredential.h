#pragma once
// Adding a credential to a person: the type among those the facility uses, the stock offer
// for keys and cards, then the type's details.

#include <QDialog>
#include <cstdint>
#include <vector>

#include "model/CredentialRules.h"
#include "platform/Ui.h"

class QListWidget;

namespace tessera {
class clsDBConnection;
class clsPerson;
}  // namespace tessera

namespace tessera::gui {

class frmAddCredential : public QDialog {
    Q_OBJECT
public:
    explicit frmAddCredential(const std::vector<OfferedCredentialType>& offered,
                              QWidget* parent = nullptr);

    std::int32_t ChosenType() const;

    // True when a credential was added to the person.
    static bool Add(clsDBConnection& connection, Ui& ui, clsPerson& person, QWidget* parent);

private:
    std::vector<OfferedCredentialType> offered_;
    QListWidget* types_;
};

}  // namespace tessera::gui

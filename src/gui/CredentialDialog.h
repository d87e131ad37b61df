#pragma once
// What the dialogs that add a credential to a person share: the connection and Ui the core's
// checks and save go through, the person and the credential, and the title naming its type.

#include <QDialog>
#include <cstdint>

#include "model/Credential.h"
#include "platform/Ui.h"

namespace tessera {
class clsDBConnection;
class clsPerson;
}  // namespace tessera

namespace tessera::gui {

class CredentialDialog : public QDialog {
    Q_OBJECT
protected:
    CredentialDialog(clsDBConnection& connection, Ui& ui, clsPerson& person,
                     clsCredential& credential, std::int32_t type, QWidget* parent);

    clsDBConnection& connection_;
    Ui& ui_;
    clsPerson& person_;
    clsCredential& credential_;
};

}  // namespace tessera::gui

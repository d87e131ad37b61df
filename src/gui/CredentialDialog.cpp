/*
 * Base for the dialogs that add a credential to a person. It keeps the connection, Ui, person and
 * credential references for subclasses, and titles the window with the credential type's local
 * name.
 */
#include "gui/CredentialDialog.h"

#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "gui/QtText.h"

namespace tessera::gui {

CredentialDialog::CredentialDialog(clsDBConnection& connection, Ui& ui, clsPerson& person,
                                   clsCredential& credential, std::int32_t type, QWidget* parent)
    : QDialog(parent), connection_(connection), ui_(ui), person_(person), credential_(credential) {
    setWindowTitle(Q(Text(0, "Add Credential") + " - " +
                     clsCredentialTypes().GetLocalName(static_cast<std::int16_t>(type))));
}

}  // namespace tessera::gui

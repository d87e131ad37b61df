#include "gui/frmAddCredential.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "gui/QtText.h"
#include "gui/frmChooseStock.h"
#include "gui/frmCredentialValue.h"
#include "store/DBConnection.h"

namespace tessera::gui {

frmAddCredential::frmAddCredential(const std::vector<OfferedCredentialType>& offered,
                                   QWidget* parent)
    : QDialog(parent), offered_(offered), types_(new QListWidget(this)) {
    setObjectName("frmAddCredential");
    setWindowTitle(Q(Text(0, "Select Credential Type")));
    types_->setObjectName("lstType");
    for (const OfferedCredentialType& type : offered_)
        types_->addItem(Q(type.Entry.substr(0, type.Entry.find(';'))));
    types_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(types_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(types_);
    layout->addWidget(buttons);
}

std::int32_t frmAddCredential::ChosenType() const {
    const int row = types_->currentRow();
    return row < 0 ? 0 : offered_.at(static_cast<std::size_t>(row)).CredType;
}

bool frmAddCredential::Add(clsDBConnection& connection, Ui& ui, clsPerson& person,
                           QWidget* parent) {
    const auto offered = OfferedCredentialTypes(connection.Facility());
    std::int32_t type = 0;  // none offered: the core tells why
    if (!offered.empty()) {
        frmAddCredential chooser(offered, parent);
        if (chooser.exec() != QDialog::Accepted) return false;
        type = chooser.ChosenType();
    }
    auto credential =
        BeginNewCredential(ui, connection, person, type, frmChooseStock::Picker(parent));
    if (!credential) return false;
    frmCredentialValue details(connection, ui, person, *credential, parent);
    return details.exec() == QDialog::Accepted;
}

}  // namespace tessera::gui

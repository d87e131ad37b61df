/*
 * Lists the members of the account store's managers and operators groups in two list views, each
 * backed by a string list model the dialog owns. Each list has buttons to add through
 * frmAddOperator, to delete through DeleteManager or DeleteOperator, and to change a password.
 * Whenever an add or delete reports success, Refresh reloads both lists from the store. Commands
 * that need a name take it from Selected, so a row has to be both current and selected before
 * Delete or Change Password can act on it.
 */
#include "gui/frmOperators.h"

#include <QStringListModel>

#include "base/Texts.h"
#include "gui/DialogGeometry.h"
#include "gui/ListKeys.h"
#include "gui/QtText.h"
#include "gui/frmAddOperator.h"
#include "ui_frmOperators.h"

namespace tessera::gui {
namespace {

// Copies the store's names in order into a list for the models; an empty vector gives an empty
// list.
QStringList Names(const std::vector<std::string>& names) {
    QStringList list;
    for (const auto& name : names) list << Q(name);
    return list;
}

}  // namespace

frmOperators::frmOperators(AccountStore& store, Ui& ui, const clsFacility& facility,
                           const std::string& signedInOperator, QWidget* parent)
    : QDialog(parent),
      form_(new ::Ui::frmOperators),
      store_(store),
      ui_(ui),
      facility_(facility),
      signedInOperator_(signedInOperator),
      managers_(new QStringListModel(this)),
      operators_(new QStringListModel(this)) {
    // setupUi has to run first, because every later step reaches the widgets through form_.
    form_->setupUi(this);
    RememberGeometry(*this);
    SetCaptions();
    form_->lstManagers->setModel(managers_);
    form_->lstOperators->setModel(operators_);
    // The models are attached first, so both lists are already filled when the dialog opens.
    Refresh();
    connect(form_->cmdAddManager, &QPushButton::clicked, this,
            [this] { Add(OperatorEntryMode::AddManager); });
    connect(form_->cmdAddOperator, &QPushButton::clicked, this,
            [this] { Add(OperatorEntryMode::AddOperator); });
    connect(form_->cmdDeleteManager, &QPushButton::clicked, this, [this] {
        // The lists reload only when DeleteManager returns true. Unlike DeleteOperator, it also
        // receives the signed-in operator's name.
        if (DeleteManager(store_, ui_, Selected(form_->lstManagers), signedInOperator_)) Refresh();
    });
    connect(form_->cmdDeleteOperator, &QPushButton::clicked, this, [this] {
        if (DeleteOperator(store_, ui_, Selected(form_->lstOperators))) Refresh();
    });
    connect(form_->cmdPasswordManager, &QPushButton::clicked, this,
            [this] { ChangePassword(form_->lstManagers, Text(0, "Select a manager from list")); });
    connect(form_->cmdPasswordOperator, &QPushButton::clicked, this, [this] {
        ChangePassword(form_->lstOperators, Text(0, "Select an Operator from list"));
    });
    connect(form_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Ctrl+N and Delete act on the list the focus is in.
    NewKeyClicks(*form_->grpManagers, *form_->cmdAddManager);
    NewKeyClicks(*form_->grpOperators, *form_->cmdAddOperator);
    DeleteKeyClicks(*form_->lstManagers, *form_->cmdDeleteManager);
    DeleteKeyClicks(*form_->lstOperators, *form_->cmdDeleteOperator);
}

frmOperators::~frmOperators() = default;

void frmOperators::SetCaptions() {
    setWindowTitle(Q(Text(0, "Operator Settings")));
    form_->grpManagers->setTitle(Q(Text(0, "Managers")));
    form_->grpOperators->setTitle(Q(Text(0, "Operators")));
    for (QPushButton* add : {form_->cmdAddManager, form_->cmdAddOperator})
        add->setText(Q(Text(0, "Add")));
    for (QPushButton* remove : {form_->cmdDeleteManager, form_->cmdDeleteOperator})
        remove->setText(Q(Text(0, "Delete")));
    for (QPushButton* password : {form_->cmdPasswordManager, form_->cmdPasswordOperator})
        password->setText(Q(Text(0, "Change Password")));
}

void frmOperators::Refresh() {
    managers_->setStringList(Names(store_.Members(kManagersGroup)));
    operators_->setStringList(Names(store_.Members(kOperatorsGroup)));
}

std::optional<std::string> frmOperators::Selected(QListView* list) const {
    const QModelIndex current = list->currentIndex();
    // A list view can have a valid current index that is not selected, for example after the row
    // was deselected. Requiring both conditions makes that case count as no selection.
    if (!current.isValid() || !list->selectionModel()->isSelected(current)) return std::nullopt;
    return current.data().toString().toStdString();
}

void frmOperators::Add(OperatorEntryMode mode) {
    // A new entry is offered the facility's default operator password. The dialog runs modally,
    // and cancelling leaves the lists untouched.
    frmAddOperator entry(store_, ui_, mode, facility_.DefaultOperatorPassword, {}, this);
    if (entry.exec() == QDialog::Accepted) Refresh();
}

void frmOperators::ChangePassword(QListView* list, const std::string& noSelection) {
    const auto name = Selected(list);
    if (!name) {
        // With nothing selected, the message is shown and no password dialog opens.
        ui_.Message(noSelection, Text(0, "No Selection Made"));
        return;
    }
    // Changing a password leaves the names alone, so no Refresh follows.
    frmAddOperator::ChangePassword(store_, ui_, *name, facility_.DefaultOperatorPassword, this);
}

}  // namespace tessera::gui

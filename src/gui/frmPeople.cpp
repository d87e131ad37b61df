/*
 * Shows the facility's people in a table backed by a PeopleTableModel, and lets the user narrow
 * the list by group, by typed search text or by one chosen store field. From there the user can
 * open the person editor for a new or selected person, or delete the selected one. The constructor
 * builds the widgets, fills the field and group choices and loads the model once before it wires
 * any signal, so handlers only ever run against a filled window. Reload asks the model for name or
 * group order from the radio buttons and then makes the header's sort indicator match. After a
 * saved edit, the group list, the group filter and the rows are refreshed in that order.
 */
#include "gui/frmPeople.h"

#include <QHeaderView>
#include <QPushButton>

#include "base/Texts.h"
#include "desk/DeskCardRead.h"
#include "gui/ColumnMenu.h"
#include "gui/DialogGeometry.h"
#include "gui/ListKeys.h"
#include "gui/PeopleTableModel.h"
#include "gui/QtText.h"
#include "gui/ReadOrTell.h"
#include "gui/frmDisposeCredential.h"
#include "gui/frmPersonInfo.h"
#include "model/CredentialDisposal.h"
#include "model/Person.h"
#include "store/PeopleStore.h"
#include "ui_frmPeople.h"

namespace tessera::gui {
namespace {

// The fields a search may name, as the store names them, with their captions.
const std::pair<const char*, const char*> kFindFields[]{{"LastName", "Last Name"},
                                                        {"FirstName", "First Name"},
                                                        {"Group", "Group"},
                                                        {"Address1", "Address"},
                                                        {"City", "City"},
                                                        {"State", "State"},
                                                        {"ZipCode", "Postal Code"},
                                                        {"Country", "Country"},
                                                        {"HomePhone", "Home Phone"},
                                                        {"WorkPhone", "Work Phone"},
                                                        {"CellPhone", "Cell Phone"},
                                                        {"eMail", "eMail"},
                                                        {"ForiegnID", "Foreign ID"},
                                                        {"Notes", "Notes"}};

}  // namespace

// The table model is parented to the dialog, so Qt deletes it with the window; the generated form
// is owned by form_.
frmPeople::frmPeople(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                     QWidget* parent)
    : QDialog(parent),
      form_(new ::Ui::frmPeople),
      connection_(connection),
      ui_(ui),
      people_(new PeopleTableModel(connection, this)) {
    form_->setupUi(this);
    StartDeskCardReaderOfSettings(facility, ui);
    RememberGeometry(*this, FirstSize::kHalfScreen);
    SetCaptions();
    FillFields();
    // The model is set first so the header has the columns that the following calls name.
    form_->tblPeople->setModel(people_);
    QHeaderView* header = form_->tblPeople->horizontalHeader();
    header->setSectionResizeMode(PeopleTableModel::kName, QHeaderView::Stretch);
    // Clickable sections feed SortByColumn, which maps a click on the name or group column to the
    // matching radio button.
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    form_->searches->addWidget(ColumnMenuButton(*form_->tblPeople, objectName()));
    // Checked before the toggled signal is connected, so this does not trigger an extra Reload on
    // top of the one below.
    form_->optByName->setChecked(true);
    // Groups are filled before the combo's signal is connected, so filling it never calls
    // GroupChosen.
    FillGroups();
    Reload();
    // toggled fires on both check and uncheck of optByName, so switching to either order reloads
    // exactly once.
    connect(form_->optByName, &QRadioButton::toggled, this, [this] { Reload(); });
    connect(form_->tblPeople->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortByColumn(column); });
    connect(form_->cboGroup, &QComboBox::currentIndexChanged, this, [this] { GroupChosen(); });
    // Search text goes straight to the model as it is typed, without reloading from the store.
    connect(form_->txtSearch, &QLineEdit::textChanged, people_, &PeopleTableModel::SetSearch);
    connect(form_->cmdFind, &QPushButton::clicked, this, [this] { Find(); });
    connect(form_->txtFind, &QLineEdit::returnPressed, this, [this] { Find(); });
    // User number 0 makes the editor start a new person.
    connect(form_->cmdAdd, &QPushButton::clicked, this, [this] { Edit(0); });
    connect(form_->cmdEdit, &QPushButton::clicked, this, [this] {
        // Selected already tells the user when no row is chosen, so the handler only acts when it
        // returns a number.
        if (const auto id = Selected()) Edit(*id);
    });
    connect(form_->tblPeople, &QTableView::doubleClicked, this, [this] {
        if (const auto id = Selected()) Edit(*id);
    });
    connect(form_->cmdDelete, &QPushButton::clicked, this, [this] { Delete(); });
    FindKeyFocuses(*this, *form_->txtSearch);
    NewKeyClicks(*this, *form_->cmdAdd);
    DeleteKeyClicks(*form_->tblPeople, *form_->cmdDelete);
    connect(form_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

frmPeople::~frmPeople() = default;

void frmPeople::SetCaptions() {
    setWindowTitle(Q(Text(0, "People")));
    form_->lblGroup->setText(Q(Text(0, "&Group:")));
    form_->optByName->setText(Q(Text(0, "Sort by &Name")));
    form_->optByGroup->setText(Q(Text(0, "Sort by G&roup")));
    form_->lblSearch->setText(Q(Text(0, "&Search:")));
    form_->lblFind->setText(Q(Text(0, "Find &by:")));
    form_->cmdFind->setText(Q(Text(0, "&Find")));
    form_->cmdAdd->setText(Q(Text(0, "&Add")));
    form_->cmdEdit->setText(Q(Text(0, "&Edit")));
    form_->cmdDelete->setText(Q(Text(0, "&Delete")));
}

// The caption is what the user sees; the store's field name is kept as item data, which Find later
// reads back with currentData.
void frmPeople::FillFields() {
    for (const auto& [field, caption] : kFindFields) {
        form_->cboField->addItem(Q(Text(0, caption)), QString(field));
    }
}

void frmPeople::FillGroups() {
    std::vector<std::string> groups;
    ReadOrTell(ui_, PeopleStore(connection_).GetGroupNames(groups));
    // Blocks currentIndexChanged while the list is rebuilt, so clearing and refilling does not
    // reach GroupChosen; callers that need the filter reapplied call GroupChosen themselves.
    const QSignalBlocker quiet(form_->cboGroup);
    // The "(All Groups)" item carries no data, so when it is current this is an empty string.
    const QString current = form_->cboGroup->currentData().toString();
    form_->cboGroup->clear();
    form_->cboGroup->addItem(Q(Text(0, "(All Groups)")));
    for (const auto& group : groups) form_->cboGroup->addItem(Q(group), Q(group));
    // findData gives -1 when the remembered group no longer exists, for example after its last
    // member moved away; max turns that into index 0, "(All Groups)".
    form_->cboGroup->setCurrentIndex(std::max(0, form_->cboGroup->findData(current)));
}

void frmPeople::Reload() {
    // The store supplies only these two orders; any other column keeps whichever of the two is
    // chosen.
    people_->Load(form_->optByName->isChecked() ? clsPeople::kByName : clsPeople::kByGroup);
    ShowSortOrder();
}

// The store sorts by name or by group; a click on another column keeps the order there is.
void frmPeople::SortByColumn(int column) {
    // setChecked changes the radio state only when it differs, and the toggled connection then
    // reloads; checking optByGroup unchecks optByName, which also fires toggled.
    if (column == PeopleTableModel::kName) form_->optByName->setChecked(true);
    if (column == PeopleTableModel::kGroup) form_->optByGroup->setChecked(true);
    // A header click lets Qt move or flip the indicator, for example to descending on the name
    // column; this puts it back on the column of the real order.
    ShowSortOrder();
}

void frmPeople::ShowSortOrder() {
    // The indicator is always ascending, because the store never returns a descending order.
    form_->tblPeople->horizontalHeader()->setSortIndicator(
        form_->optByName->isChecked() ? PeopleTableModel::kName : PeopleTableModel::kGroup,
        Qt::AscendingOrder);
}

void frmPeople::Find() {
    // An empty find box brings back the whole list in the current order rather than searching for
    // nothing.
    if (form_->txtFind->text().isEmpty()) {
        Reload();
        return;
    }
    // The field is the store's name from the item data, such as "LastName", not the shown caption.
    people_->Find(form_->cboField->currentData().toString().toStdString(),
                  form_->txtFind->text().toStdString());
}

void frmPeople::GroupChosen() {
    const QVariant group = form_->cboGroup->currentData();
    // An invalid QVariant comes only from "(All Groups)" and clears the group filter; any other
    // item passes its group name.
    people_->SetGroup(group.isValid() ? std::optional(group.toString().toStdString())
                                      : std::nullopt);
}

void frmPeople::Edit(std::int32_t userNumber) {
    // Nothing is refreshed when the editor was closed without saving.
    if (!frmPersonInfo::Edit(connection_, ui_, userNumber, this)) return;
    // Groups are refilled first because the edit may have typed a new group name; the signals stay
    // blocked there, so the filter is reapplied explicitly before the rows reload.
    FillGroups();
    GroupChosen();
    Reload();
}

std::optional<std::int32_t> frmPeople::Selected() {
    const QModelIndex current = form_->tblPeople->currentIndex();
    // The current index can outlive a cleared selection, so it counts only while it is also
    // selected.
    if (current.isValid() && form_->tblPeople->selectionModel()->isSelected(current)) {
        return people_->UserNumber(current.row());
    }
    ui_.Message(Text(0, "Select a person from the list"), Text(0, "No Selection Made"));
    return std::nullopt;
}

void frmPeople::Delete() {
    const auto id = Selected();
    if (!id) return;
    // The person is read fresh from the store, so the deletion and credential disposal work on
    // stored data rather than the table row.
    clsPerson person(connection_);
    // A person deleted elsewhere meanwhile just leaves the list.
    if (person.UpdateFromDB(*id) != kSuccess) {
        Reload();
        return;
    }
    // The chooser lets the deletion ask how each physical credential is disposed of; the list
    // reloads only when the person was actually deleted.
    if (DeletePersonEntry(ui_, person, frmDisposeCredential::Chooser(this))) Reload();
}

}  // namespace tessera::gui

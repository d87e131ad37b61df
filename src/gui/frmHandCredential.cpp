/*
 * Edits one hand credential. The fields start from the credential's PlusPin, Value and Other
 * settings, and Entry gathers their current values into a HandCredentialEntry. That entry feeds
 * Save, the offline enrol list and the reader ID used for contacting a reader. Reader commands go
 * through AtChosenReader, which contacts readers_[chosenReader_] over link_ and updates the
 * template field only when the contact yields a result. Commands that need a Palmgate reader or a
 * desk card reader are built disabled, with a tooltip naming what is missing. Save closes the
 * window only when SaveHandCredential succeeds.
 */
#include "gui/frmHandCredential.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Facility.h"
#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "desk/DeskCardRead.h"
#include "gui/DeskCardReadDialog.h"
#include "gui/DialogGeometry.h"
#include "gui/FunctionList.h"
#include "gui/HandReaderContact.h"
#include "gui/QtText.h"
#include "gui/Widgets.h"
#include "gui/frmChooseFromList.h"
#include "model/OfflineEnrolList.h"
#include "platform/Ui.h"
#include "readers/OnLineLinks.h"
#include "store/DBConnection.h"

namespace tessera::gui {
namespace {

// This is the upper bound of the reject threshold spin box.
constexpr int kMaxRejectThreshold = 255;
// The command grid places button i at row i/3, column i%3. For example, the ninth button (i = 8)
// lands at row 2, column 2.
constexpr int kTemplateCommandColumns = 3;

std::string NoReaders() { return Text(0, "No Palmgate II reader is defined"); }

}  // namespace

frmHandCredential::frmHandCredential(clsDBConnection& connection, Ui& ui, clsPerson& person,
                                     clsCredential& credential, QWidget* parent)
    : CredentialDialog(connection, ui, person, credential, kCredHand, parent),
      readerId_(Named(new QLineEdit(Q(credential.PlusPin), this), "txtReaderId")),
      template_(Named(new QLineEdit(Q(credential.Value), this), "txtTemplate")),
      templateState_(
          Named(new QLabel(Q(TemplateState(credential.Value)), this), "lblTemplateState")),
      threshold_(Named(new QSpinBox(this), "spnThreshold")),
      menuLevel_(Named(new QComboBox(this), "cboMenuLevel")),
      functions_(Named(new QListWidget(this), "lstFunction")),
      readers_(PalmgateReaders(connection)),
      readerName_(Named(new QLabel(this), "lblReader")),
      link_(readers::OnLineLinkOptions(connection.Facility(), &readerWait_)) {
    setObjectName("frmHandCredential");
    template_->setReadOnly(true);
    // Every path that changes the template (the reader, Paste, Enroll Special, Delete) passes
    // through this signal, so the state label never lags the field.
    connect(template_, &QLineEdit::textChanged, this, [this](const QString& text) {
        templateState_->setText(Q(TemplateState(text.toStdString())));
    });
    // readers_ is filled in the initializer list, so ShowChosenReader can already index it here.
    ShowSettings();
    ShowChosenReader();

    auto* fields = new QFormLayout;
    fields->addRow(Q(Text(0, "Hand Reader")), readerName_);
    fields->addRow(Q(Text(0, "Card or PIN")), IdRow());
    fields->addRow(Q(Text(0, "Template")), TemplateRow());
    fields->addRow(QString(), TemplateCommands());
    fields->addRow(Q(Text(0, "Reject Threshold")), threshold_);
    fields->addRow(Q(Text(0, "Menu Access Level")), menuLevel_);
    fields->addRow(Q(Text(0, "Function")), functions_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Accepted goes to Save, which calls accept itself only after a successful save. A refused
    // save leaves the window open with the typed values.
    connect(buttons, &QDialogButtonBox::accepted, this, &frmHandCredential::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    RememberGeometry(*this);
}

void frmHandCredential::ShowSettings() {
    const HandSettings settings = ReadHandSettings(credential_.Other);
    // The range is set before the value, so stored thresholds above QSpinBox's default maximum of
    // 99 are not cut down.
    threshold_->setRange(0, kMaxRejectThreshold);
    threshold_->setValue(settings.RejectThreshold);
    threshold_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (const std::string& level : MenuAccessLevels()) menuLevel_->addItem(Q(level));
    // A stored level outside the list is clamped to a valid index. With four levels, a stored 7
    // becomes 3 and -1 becomes 0.
    menuLevel_->setCurrentIndex(std::clamp(settings.MenuLevel, 0, menuLevel_->count() - 1));
    menuLevel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FillFunctionList(*functions_, kCredHand, credential_.cFunction);
    // The list is capped at one row more than its items, using the first row's height. With 20 px
    // rows and 6 functions the cap is 140 px.
    functions_->setMaximumHeight(functions_->sizeHintForRow(0) * (functions_->count() + 1));
}

QPushButton* frmHandCredential::Command(const std::string& caption, const char* name) {
    return Named(new QPushButton(Q(caption), this), name);
}

QPushButton* frmHandCredential::Unavailable(const std::string& caption, const char* name,
                                            const std::string& needs) {
    QPushButton* command = Command(caption, name);
    command->setEnabled(false);
    command->setToolTip(Q(needs));
    return command;
}

QPushButton* frmHandCredential::ReaderCommand(const std::string& caption, const char* name,
                                              void (frmHandCredential::*run)()) {
    // Without a Palmgate II reader the button stays disabled with the NoReaders tooltip, and run
    // is never connected.
    if (readers_.empty()) return Unavailable(caption, name, NoReaders());
    QPushButton* command = Command(caption, name);
    connect(command, &QPushButton::clicked, this, run);
    return command;
}

QPushButton* frmHandCredential::ReadCardCommand() {
    const std::string caption = Text(0, "&Read Card");
    // A missing or unparsable desk reader setting counts as None and disables Read Card.
    if (ParseDeskCardReader(connection_.Facility().DeskCardReader)
            .value_or(DeskCardReaderKind::None) == DeskCardReaderKind::None)
        return Unavailable(caption, "cmdReadCard", Text(0, "Needs the desk card reader"));
    QPushButton* command = Command(caption, "cmdReadCard");
    connect(command, &QPushButton::clicked, this, &frmHandCredential::ReadCardAsId);
    return command;
}

QLayout* frmHandCredential::IdRow() {
    QPushButton* generate = Command(Text(0, "&Generate PIN"), "cmdGeneratePin");
    connect(generate, &QPushButton::clicked, this, &frmHandCredential::GenerateId);
    auto* row = new QHBoxLayout;
    row->addWidget(readerId_, 1);
    row->addWidget(generate);
    row->addWidget(ReadCardCommand());
    return row;
}

QLayout* frmHandCredential::TemplateRow() {
    // As wide as the widest state, so the template field keeps its width when the state changes.
    int width = 0;
    // Each sample is passed through TemplateState, and the widest rendered result sets the label's
    // minimum width.
    for (const char* state : {"", "FFFFFFFFFFFFFFFFFF", "0", "000000000000000000"}) {
        width = std::max(width,
                         templateState_->fontMetrics().horizontalAdvance(Q(TemplateState(state))));
    }
    templateState_->setMinimumWidth(width);
    auto* row = new QHBoxLayout;
    row->addWidget(template_, 1);
    row->addWidget(templateState_);
    return row;
}

QGridLayout* frmHandCredential::TemplateCommands() {
    QPushButton* special = Command(Text(0, "Enroll &Special"), "cmdEnrollSpecial");
    QPushButton* paste = Command(Text(0, "&Paste"), "cmdPaste");
    QPushButton* copy = Command(Text(0, "&Copy"), "cmdCopy");
    connect(special, &QPushButton::clicked, this, &frmHandCredential::EnrollSpecial);
    connect(paste, &QPushButton::clicked, this, &frmHandCredential::PasteTemplate);
    connect(copy, &QPushButton::clicked, this, &frmHandCredential::CopyTemplate);
    // The order of this vector is the order of the grid, read row by row.
    std::vector<QPushButton*> commands = {
        ReaderCommand(Text(0, "&Get Palmgate"), "cmdGetPalmgate", &frmHandCredential::ReadTemplate),
        ReaderCommand(Text(0, "&Enroll User"), "cmdEnrollUser", &frmHandCredential::EnrollAtReader),
        special,
        ReaderCommand(Text(0, "&Update Template"), "cmdUpdateTemplate",
                      &frmHandCredential::ReadTemplate),
        ReaderCommand(Text(0, "&Delete Palmgate"), "cmdDeletePalmgate",
                      &frmHandCredential::DeleteAtReader),
        ReaderCommand(Text(0, "Change &Reader"), "cmdChangeReader",
                      &frmHandCredential::ChangeReader),
        paste,
        copy,
    };
    // The offline enrol command is added last, and only when Palmgate QM controllers exist, so it
    // takes the grid cell after Copy.
    if (HasPalmgateQMControllers(connection_)) {
        QPushButton* offline = Command(Text(0, "Add to Offline Enroll List"), "cmdOfflineEnroll");
        connect(offline, &QPushButton::clicked, this, &frmHandCredential::AddToOfflineList);
        commands.push_back(offline);
    }
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const auto index = static_cast<int>(i);
        grid->addWidget(commands[i], index / kTemplateCommandColumns,
                        index % kTemplateCommandColumns);
    }
    return grid;
}

HandCredentialEntry frmHandCredential::Entry() const {
    // The reader ID is trimmed of surrounding spaces, but the template is passed exactly as the
    // field holds it.
    return {template_->text().toStdString(), readerId_->text().trimmed().toStdString(),
            SelectedFunction(*functions_),
            HandSettings{threshold_->value(), menuLevel_->currentIndex()}};
}

void frmHandCredential::ReadCardAsId() {
    const clsFacility& facility = connection_.Facility();
    const auto library = MakeProxLibrary(
        ParseDeskCardReader(facility.DeskCardReader).value_or(DeskCardReaderKind::None));
    // When a prox library exists it must start, or the read stops with a message. Without a
    // library the number comes from typed input.
    if (library && !StartDeskCardReader(*library, facility, ui_)) {
        ui_.Message(Text(0, "No desk card reader is connected"), DeskReadTitle(),
                    Icon::Exclamation);
        return;
    }
    DeskCardReadDialog wait(this);
    wait.show();
    const WaitClock clock{{}, DeskCardReadDialog::PauseProcessingInput};
    std::optional<std::string> number;
    if (library)
        number = ReadProxCardNumber(ui_, *library, wait.Waiting(), clock);
    else if (WaitForDeskCard(ui_, wait.Waiting(), clock))
        number = WedgeCardNumber(ui_, wait.Typed());
    // The reader ID changes only when a card number was read. A timeout or cancel leaves the field
    // as it was.
    if (number) readerId_->setText(Q(*number));
}

void frmHandCredential::GenerateId() {
    // The field changes only when GenerateReaderId returns an ID.
    if (const auto ID = GenerateReaderId(ui_, connection_, credential_, RandomDigits()))
        readerId_->setText(Q(*ID));
}

void frmHandCredential::EnrollSpecial() {
    template_->setText(Q(std::string(kSpecialEnrolTemplate)));
}

void frmHandCredential::PasteTemplate() {
    // A pasted template is trimmed, so stray line ends from the clipboard do not enter the field.
    template_->setText(QGuiApplication::clipboard()->text().trimmed());
}

void frmHandCredential::CopyTemplate() { QGuiApplication::clipboard()->setText(template_->text()); }

void frmHandCredential::AddToOfflineList() {
    AddToOfflineEnrolList(ui_, connection_.Facility(), person_, Entry());
}

void frmHandCredential::ShowChosenReader() {
    // chosenReader_ starts at 0 and is changed only by ChangeReader, to a row taken from this same
    // list.
    readerName_->setText(readers_.empty() ? Q(NoReaders()) : Q(readers_[chosenReader_].Name));
}

template <typename Contact>
auto frmHandCredential::AtChosenReader(const Contact& contact) {
    // The ID is read from the field once, before contact, and passed to the contact callback.
    const std::string ID = Entry().ReaderID;
    return AtHandReader<readers::HandEnrolment>(
        ui_, link_, connection_, readers_[chosenReader_].line,
        [&](readers::HandEnrolment& reader) { return contact(reader, ID); });
}

void frmHandCredential::ReadTemplate() {
    // The template is replaced only when the reader returns one. A failed contact leaves the field
    // as it was.
    if (const auto read = AtChosenReader(
            [](readers::HandEnrolment& reader, const std::string& ID) { return reader.GetUser(ID); }))
        template_->setText(Q(*read));
}

void frmHandCredential::EnrollAtReader() {
    if (const auto enrolled = AtChosenReader([](readers::HandEnrolment& reader,
                                                const std::string& ID) {
            return reader.EnrollUser(ID);
        }))
        template_->setText(Q(*enrolled));
}

void frmHandCredential::DeleteAtReader() {
    // The template is cleared only when the delete reports success.
    if (AtChosenReader([](readers::HandEnrolment& reader, const std::string& ID) {
            return reader.DeleteUser(ID);
        }))
        template_->clear();
}

void frmHandCredential::ChangeReader() {
    // With fewer than two readers there is nothing to choose between, so no list is shown.
    if (readers_.size() < 2) {
        ui_.Message(Text(0, "Only one ZEL Palmgate found"), Text(0, "Can't Change Reader"),
                    Icon::Information);
        return;
    }
    QStringList names;
    for (const HandReaderDoor& reader : readers_) names << Q(reader.Name);
    if (const auto row =
            frmChooseFromList::Choose(Q(Text(0, "Select Reader")), names, "lstReaders", {}, this)) {
        // The names were listed in readers_ order, so the chosen row is directly the index into
        // readers_.
        chosenReader_ = static_cast<std::size_t>(*row);
        ShowChosenReader();
    }
}

bool frmHandCredential::Save() {
    if (!SaveHandCredential(ui_, connection_, person_, credential_, Entry())) return false;
    accept();
    return true;
}

}  // namespace tessera::gui

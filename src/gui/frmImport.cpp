/*
 * Builds the text-file import window, with a file pane on the left and a settings pane on the
 * right. The file pane shows the file's first lines and a table of records split by the current
 * layout; the settings pane holds delimiter, lines to skip, default function, PIN generation and
 * saved layouts. Every change to the delimiter, lines to skip or chosen columns calls ShowPreview,
 * which re-splits the kept start of the file (fileStart_) instead of reading the file again.
 * Layout gathers the shown fields into one ImportLayout, which both saving and importing use.
 * Import runs the core checks, then ImportUsers on a background worker behind a progress dialog,
 * and opens the error file when records had problems.
 */
#include "gui/frmImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Facility.h"
#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "catalog/FunctionTypes.h"
#include "gui/BackgroundRun.h"
#include "gui/ColumnPicker.h"
#include "gui/DialogGeometry.h"
#include "gui/FunctionList.h"
#include "gui/ProgressDialogUi.h"
#include "gui/QtText.h"
#include "gui/Widgets.h"
#include "import/ImportDialog.h"
#include "import/ImportErrorFile.h"
#include "import/ImportPreview.h"
#include "import/LayoutFile.h"
#include "import/UserImport.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera::gui {
namespace {

// At most this many split records appear in the import preview table.
constexpr std::size_t kPreviewRecords = 20;
// FirstLines keeps this many lines of the file start for the contents preview.
constexpr int kPreviewLines = 20;
// Item data of the "ASCII Value" entry; no character code is negative, so it cannot clash with a
// listed delimiter. Layout also stores it as the delimiter when the typed code does not parse.
constexpr int kOtherDelimiter = -1;
// Highest code ShowPreview accepts: any code outside 0 to 255 leaves the preview table empty.
constexpr int kLastCharacterCode = 255;
// PIN lengths offered run from 3 to 8 digits inclusive, listed after a "None" entry whose data is
// 0.
constexpr int kFewestPinDigits = 3;
constexpr int kMostPinDigits = 8;
// The function list's height is capped at this many rows.
constexpr int kFunctionRowsShown = 6;

// A listed delimiter: the name shown, passed through Text, and the character code stored as the
// combo item's data.
struct NamedDelimiter {
    const char* name;
    int code;
};

const NamedDelimiter kDelimiters[] = {
    {"Comma", ','}, {"Tab", '\t'}, {"Semicolon", ';'}, {"Space", ' '}, {"Pipe", '|'},
};

QStringList OfferedLabels(const clsFacility& facility) {
    QStringList labels;
    for (const std::string& label : ColumnLabels(facility)) labels << Q(label);
    return labels;
}

// Splits on CRLF, CR or LF, so files from any platform preview line by line, then joins the first
// kPreviewLines with LF. CRLF is tried first, so it counts as one break, not two.
QString FirstLines(const std::string& text) {
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    return Q(text).split(lineBreak).mid(0, kPreviewLines).join('\n');
}

}  // namespace

// Every widget is created in the initializer list and gets an object name, so FilePane and
// SettingsPane only lay out members that already exist.
frmImport::frmImport(clsFacility& facility, clsDBConnection& connection, Ui& ui, QWidget* parent)
    : QDialog(parent),
      facility_(facility),
      connection_(connection),
      ui_(ui),
      file_(Named(new QLineEdit(this), "txtFile")),
      contents_(Named(new QPlainTextEdit(this), "txtFileContents")),
      records_(Named(new QTableWidget(this), "tblImportPreview")),
      columns_(
          Named(new ColumnPicker(OfferedLabels(facility), Q(LabelOf(ImportField::Ignore)), this),
                "columns")),
      layouts_(Named(new QComboBox(this), "cboLayouts")),
      delimiter_(Named(new QComboBox(this), "cboDelimiter")),
      ascii_(Named(new QLineEdit(this), "txtAscii")),
      linesToSkip_(Named(new QLineEdit("0", this), "txtLinesToSkip")),
      function_(Named(new QListWidget(this), "lstFunction")),
      pinDigits_(Named(new QComboBox(this), "cboPinDigits")),
      pinsPossible_(Named(new QLabel(this), "lblPinsPossible")),
      plusPin_(Named(new QCheckBox(Q(Text(0, "Import PIN as +PIN")), this), "chkPlusPin")) {
    setObjectName("frmImport");
    setWindowTitle(Q(Text(0, "Text File Import")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* import = buttons->addButton(Q(Text(0, "&Import")), QDialogButtonBox::ActionRole);
    import->setObjectName("cmdImport");
    connect(import, &QPushButton::clicked, this, &frmImport::Import);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* panes = new QHBoxLayout;
    // The file pane gets three parts of the width to the settings pane's two.
    panes->addWidget(FilePane(), 3);
    panes->addWidget(SettingsPane(), 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    layout->addWidget(buttons);
    // Enter in a typed field ends the entry; it must never start an import.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    // A change to the chosen columns re-splits the preview under the new headers.
    connect(columns_, &ColumnPicker::ChosenChanged, this, &frmImport::ShowPreview);
    // An empty selection leaves the blank first entry current, meaning no saved layout.
    ShowLayouts({});
    // Comma is selected first, and ShowDelimiter also writes its code, 44, into the ASCII field,
    // which DelimiterCode later reads.
    ShowDelimiter(',');
    FillFunctionList(*function_, kCredPIN, kFnNormal);
    // Height is the first row's size hint times kFunctionRowsShown.
    function_->setMaximumHeight(function_->sizeHintForRow(0) * kFunctionRowsShown);
    pinDigits_->setCurrentIndex(0);
    RememberGeometry(*this);
}

QWidget* frmImport::FilePane() {
    auto* pane = new QWidget(this);
    // Both previews are read-only. The fixed-width font without wrapping keeps delimited columns
    // lined up in the contents preview.
    file_->setReadOnly(true);
    auto* browse = Named(new QPushButton(Q(Text(0, "Browse")), pane), "cmdBrowse");
    connect(browse, &QPushButton::clicked, this, &frmImport::Browse);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(Q(Text(0, "File")), pane));
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    contents_->setReadOnly(true);
    contents_->setLineWrapMode(QPlainTextEdit::NoWrap);
    contents_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Preview cells cannot be edited; they only show what the split produces.
    records_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    records_->setAlternatingRowColors(true);
    records_->verticalHeader()->setVisible(false);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fileRow);
    layout->addWidget(GroupAround(Q(Text(0, "File Contents Preview")), contents_, pane), 1);
    layout->addWidget(GroupAround(Q(Text(0, "Import Preview")), records_, pane), 1);
    layout->addWidget(columns_, 1);
    return pane;
}

QWidget* frmImport::SettingsPane() {
    auto* pane = new QWidget(this);
    auto* save = Named(new QPushButton(Q(Text(0, "&Save Layout")), pane), "cmdSaveLayout");
    auto* remove = Named(new QPushButton(Q(Text(0, "&Delete Layout")), pane), "cmdDeleteLayout");
    connect(save, &QPushButton::clicked, this, &frmImport::SaveLayout);
    connect(remove, &QPushButton::clicked, this, &frmImport::DeleteLayout);
    // activated fires only on the person's choice, not when ShowLayouts clears and refills the
    // list, so refilling never loads a layout by itself.
    connect(layouts_, &QComboBox::activated, this,
            [this](int row) { LoadLayout(layouts_->itemText(row)); });
    auto* saved = new QGroupBox(Q(Text(0, "Saved Layouts")), pane);
    auto* savedCommands = new QHBoxLayout;
    savedCommands->addWidget(save);
    savedCommands->addWidget(remove);
    auto* savedLayout = new QVBoxLayout(saved);
    savedLayout->addWidget(layouts_);
    savedLayout->addLayout(savedCommands);

    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(saved);
    layout->addLayout(DelimiterFields());
    layout->addWidget(new QLabel(Q(Text(0, "Default Function")), pane));
    layout->addWidget(function_);
    layout->addLayout(PinFields());
    layout->addStretch();
    return pane;
}

QLayout* frmImport::DelimiterFields() {
    for (const NamedDelimiter& named : kDelimiters) {
        delimiter_->addItem(Q(Text(0, named.name)), named.code);
    }
    delimiter_->addItem(Q(Text(0, "ASCII Value")), kOtherDelimiter);
    // Picking a named delimiter copies its code into the ASCII field and refreshes the preview.
    // Picking "ASCII Value" enables the field and selects its text for typing; the preview then
    // waits until the typed code is checked when editing ends.
    connect(delimiter_, &QComboBox::activated, this, [this] {
        const int code = delimiter_->currentData().toInt();
        ascii_->setEnabled(code == kOtherDelimiter);
        if (code == kOtherDelimiter) {
            ascii_->setFocus();
            ascii_->selectAll();
            return;
        }
        ascii_->setText(QString::number(code));
        ShowPreview();
    });
    // Typed values are checked only when editing finishes, not on each keystroke.
    connect(ascii_, &QLineEdit::editingFinished, this, &frmImport::CheckTypedDelimiter);
    connect(linesToSkip_, &QLineEdit::editingFinished, this, &frmImport::CheckTypedLinesToSkip);
    auto* fields = new QFormLayout;
    fields->addRow(Q(Text(0, "Delimiter")), delimiter_);
    fields->addRow(Q(Text(0, "ASCII Value")), ascii_);
    fields->addRow(Q(Text(0, "Lines to Skip")), linesToSkip_);
    return fields;
}

QLayout* frmImport::PinFields() {
    pinDigits_->addItem(Q(Text(0, "None")), 0);
    for (int digits = kFewestPinDigits; digits <= kMostPinDigits; ++digits) {
        pinDigits_->addItem(QString::number(digits), digits);
    }
    // Each change of length refreshes the count text; the "None" entry (data 0) passes nullopt.
    connect(pinDigits_, &QComboBox::currentIndexChanged, this, [this] {
        const int digits = pinDigits_->currentData().toInt();
        pinsPossible_->setText(
            Q(PinsPossibleText(digits > 0 ? std::optional(digits) : std::nullopt)));
    });
    // The first addItem made "None" current before this connection existed, so the text for no PIN
    // is set here by hand.
    pinsPossible_->setText(Q(PinsPossibleText(std::nullopt)));
    auto* digitsRow = new QHBoxLayout;
    digitsRow->addWidget(pinDigits_);
    digitsRow->addWidget(pinsPossible_, 1);
    auto* fields = new QFormLayout;
    fields->addRow(Q(Text(0, "Auto Generate PIN")), digitsRow);
    // The empty label puts the checkbox in the field column, under the digits row.
    fields->addRow(QString(), plusPin_);
    return fields;
}

void frmImport::Browse() {
    const auto file = ui_.ChooseFile(
        Text(0, "Select File to Import"),
        Text(0, "Text files (*.txt)") + "|*.txt|" + Text(0, "All Files (*.*)") + "|*.*", false);
    // Nothing changes when the chooser returns no file.
    if (file) OpenFile(*file);
}

// A file that cannot be read still replaces the shown name, with empty contents and an empty
// preview; the return value tells the caller.
bool frmImport::OpenFile(const std::filesystem::path& file) {
    file_->setText(Q(file.string()));
    const auto start = ReadImportFileStart(file);
    fileStart_ = start.value_or("");
    contents_->setPlainText(FirstLines(fileStart_));
    ShowPreview();
    return start.has_value();
}

// Rebuilds the list from the templates folder, with a blank first entry. The selected name is made
// current; when it is not found, findText gives -1 and std::max turns that into 0, the blank
// entry.
void frmImport::ShowLayouts(const QString& selected) {
    layouts_->clear();
    layouts_->addItem(QString());
    for (const ImportLayout& layout : ReadLayouts(facility_.Paths().ImportTemplates())) {
        layouts_->addItem(Q(layout.Name));
    }
    layouts_->setCurrentIndex(std::max(0, layouts_->findText(selected)));
}

void frmImport::LoadLayout(const QString& name) {
    const auto layout = FindLayout(facility_.Paths().ImportTemplates(), name.toStdString());
    // An unknown name changes nothing.
    if (!layout) return;
    ShowDelimiter(layout->Delimiter);
    linesToSkip_->setText(QString::number(layout->LinesToSkip));
    // The list is emptied before refilling so its entries are not doubled.
    function_->clear();
    FillFunctionList(*function_, kCredPIN, layout->DefaultFunction);
    // A digit count that is not offered falls back to index 0, "None".
    pinDigits_->setCurrentIndex(std::max(0, pinDigits_->findData(layout->PinDigits)));
    plusPin_->setChecked(layout->PinIsPlusPin);
    QStringList labels;
    for (const std::string& label : layout->Columns) labels << Q(label);
    columns_->SetChosen(labels);
}

// Selects the listed delimiter of the code, or "ASCII Value" with the code typed.
void frmImport::ShowDelimiter(int code) {
    // Example: code 9 finds Tab. Code 35 finds no entry, so "ASCII Value" is selected and the
    // field is enabled showing 35.
    const int listed = delimiter_->findData(code);
    delimiter_->setCurrentIndex(listed >= 0 ? listed : delimiter_->findData(kOtherDelimiter));
    ascii_->setText(QString::number(code));
    ascii_->setEnabled(listed < 0);
    ShowPreview();
}

// Only a changed entry is checked: the message box taking the focus ends the entry again.
void frmImport::CheckTypedDelimiter() {
    if (!ascii_->isModified()) return;
    // The flag is cleared before the check runs, so the second editingFinished caused by the
    // message box returns at once.
    ascii_->setModified(false);
    if (CheckDelimiterCode(ui_, ascii_->text().toStdString())) {
        ShowPreview();
    } else {
        // A rejected value is selected, so the next keystroke replaces it.
        ascii_->selectAll();
    }
}

// Same pattern as CheckTypedDelimiter, applied to lines to skip.
void frmImport::CheckTypedLinesToSkip() {
    if (!linesToSkip_->isModified()) return;
    linesToSkip_->setModified(false);
    if (CheckLinesToSkip(ui_, linesToSkip_->text().toStdString())) {
        ShowPreview();
    } else {
        linesToSkip_->selectAll();
    }
}

std::optional<int> frmImport::DelimiterCode() const {
    // Surrounding spaces are ignored; nullopt when the trimmed text does not parse.
    return ParseInteger<int>(Trim(ascii_->text().toStdString()));
}

// Only lines to skip is checked here, with its message. The delimiter is not checked: text that
// does not parse is stored as kOtherDelimiter (-1). The name is the layout currently shown, empty
// when none is.
std::optional<ImportLayout> frmImport::Layout() {
    const auto skip = CheckLinesToSkip(ui_, linesToSkip_->text().toStdString());
    if (!skip) return std::nullopt;
    ImportLayout layout;
    layout.Name = layouts_->currentText().toStdString();
    layout.Delimiter = DelimiterCode().value_or(kOtherDelimiter);
    layout.DefaultFunction = SelectedFunction(*function_);
    layout.LinesToSkip = *skip;
    layout.PinDigits = pinDigits_->currentData().toInt();
    layout.PinIsPlusPin = plusPin_->isChecked();
    for (const QString& label : columns_->Chosen()) layout.Columns.push_back(label.toStdString());
    return layout;
}

// The records as the import will read them; fields beyond the chosen columns have no label.
void frmImport::ShowPreview() {
    // The table is emptied first, so an invalid delimiter leaves it blank rather than showing a
    // split that no longer applies.
    records_->clear();
    records_->setRowCount(0);
    records_->setColumnCount(0);
    const auto code = DelimiterCode();
    // Example: "59" passes as ';', while "300", "-2" or empty text return with the table empty.
    if (!code || *code < 0 || *code > kLastCharacterCode) return;
    ImportLayout preview;
    preview.Delimiter = *code;
    // Lines to skip is read leniently and without a message: text that does not parse counts as 0,
    // and so do negatives.
    preview.LinesToSkip =
        std::max(0, ParseInteger<int>(Trim(linesToSkip_->text().toStdString())).value_or(0));
    const QStringList labels = columns_->Chosen();
    for (const QString& label : labels) preview.Columns.push_back(label.toStdString());
    const auto rows = PreviewRecords(fileStart_, preview, kPreviewRecords);
    // The width is the larger of the label count and the widest record. With 3 labels and a
    // 5-field record there are 5 columns, the last two with blank headers.
    int columns = static_cast<int>(labels.size());
    for (const auto& fields : rows) columns = std::max(columns, static_cast<int>(fields.size()));
    records_->setColumnCount(columns);
    records_->setRowCount(static_cast<int>(rows.size()));
    QStringList headers = labels;
    while (headers.size() < columns) headers << QString();
    records_->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < records_->rowCount(); ++row) {
        const auto& fields = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(fields.size()); ++column) {
            records_->setItem(row, column,
                              new QTableWidgetItem(Q(fields[static_cast<std::size_t>(column)])));
        }
    }
    records_->resizeColumnsToContents();
}

void frmImport::SaveLayout() {
    const auto layout = Layout();
    if (!layout) return;
    // The saved name is reselected in the rebuilt list; when no name is returned the list is left
    // as it was.
    if (const auto name = tessera::SaveLayout(ui_, facility_.Paths().ImportTemplates(), *layout)) {
        ShowLayouts(Q(*name));
    }
}

void frmImport::DeleteLayout() {
    const QString name = layouts_->currentText();
    // The blank entry cannot be deleted. After a deletion the list is rebuilt with the blank entry
    // current.
    if (name.isEmpty()) return;
    if (tessera::DeleteLayout(ui_, facility_.Paths().ImportTemplates(), name.toStdString())) {
        ShowLayouts({});
    }
}

void frmImport::Import() {
    const auto layout = Layout();
    if (!layout) return;
    // The path is the shown text, which is empty until a file has been opened.
    const std::filesystem::path file = file_->text().toStdString();
    if (!CheckLayoutDelimiter(ui_, layout->Delimiter) || !CheckReadyToImport(ui_, *layout, file)) {
        return;
    }
    // The error file's name is built from the facility root and the current clock time before the
    // run starts.
    const auto errorFile =
        ImportErrorFileName(facility_.Paths().Root(), facility_.GetClock().Now());
    ImportOutcome outcome;
    {
        // The progress dialog lives only for this block, so it is gone before the error file is
        // shown.
        ProgressDialogUi run(ui_, this);
        // layout, file and errorFile are captured by reference; they stay in scope until
        // RunInBackground returns the outcome. The worker reports through its own Ui.
        outcome = RunInBackground(run, [&](Ui& worker) {
            return ImportUsers(worker, connection_, layout->ToLine(), file, errorFile);
        });
    }
    if (outcome.Problems > 0) ui_.ShowDocument(errorFile);
}

}  // namespace tessera::gui

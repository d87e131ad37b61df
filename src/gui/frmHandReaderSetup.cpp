/*
 * Shows and edits one hand reader's setup block as hexadecimal text, with daylight-saving date
 * fields kept in step with that text. The text is the single source: ShowDaylightDates parses it
 * on every change to fill the dates, and PutDaylightDates writes edited dates back into it. Read
 * Setup, Send and Read Banks each contact the reader through AtReader over link_. A Send the
 * reader accepts also stores the sent text on the reader record. Open reads the setup from the
 * reader before the window is shown.
 */
#include "gui/frmHandReaderSetup.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "catalog/HandReaderSpecs.h"
#include "gui/DaylightChangeFields.h"
#include "gui/DialogGeometry.h"
#include "gui/HandReaderContact.h"
#include "gui/QtText.h"
#include "gui/Widgets.h"
#include "platform/Ui.h"
#include "readers/OnLineLinks.h"
#include "readers/ZelRecordsFromModel.h"
#include "store/DBConnection.h"

namespace tessera::gui {
namespace {

// 64 digits make 32 bytes per text line.
constexpr int kHexDigitsPerLine = 64;

// Connection type 0 shows the address as it is, and any other type puts COM before it. For
// example, address "3", unit 2 gives "COM3, unit 2".
std::string ReaderText(const ReaderConnection& line) {
    return (line.connectionType == 0 ? line.address : Text(0, "COM") + line.address) +
           Text(0, ", unit ") + std::to_string(line.readerAddress);
}

QTableWidgetItem* Cell(const std::string& text) { return new QTableWidgetItem(Q(text)); }

}  // namespace

frmHandReaderSetup::frmHandReaderSetup(clsDBConnection& connection, Ui& ui, clsDSZEL& reader,
                                       QWidget* parent)
    : QDialog(parent),
      ui_(ui),
      reader_(reader),
      connection_(connection),
      line_(*ReaderConnectionOf(reader)),
      link_(readers::OnLineLinkOptions(connection.Facility(), &readerWait_)),
      text_(Named(new QTextEdit(this), "txtSetup")),
      daylight_(Named(new DaylightChangeFields(this), "fraDaylight")),
      users_(Named(new QTableWidget(0, 5, this), "tblUsers")) {
    setObjectName("frmHandReaderSetup");
    setWindowTitle(Q(Text(0, "Hand Reader Setup")));
    users_->setHorizontalHeaderLabels({Q(Text(0, "Bank")), Q(Text(0, "ID")),
                                       Q(Text(0, "Authority Level")), Q(Text(0, "Threshold")),
                                       Q(Text(0, "Time Zone Slot"))});
    users_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    users_->horizontalHeader()->setStretchLastSection(true);
    users_->verticalHeader()->hide();
    users_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* fields = new QFormLayout;
    fields->addRow(
        Q(Text(0, "Reader")),
        Named(new QLabel(Q(ReaderText(*ReaderConnectionOf(reader))), this), "lblReader"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(DaylightSaving());
    layout->addLayout(WholeBlock());
    layout->addLayout(Commands());
    layout->addWidget(users_, 1);
    layout->addWidget(buttons);
    // This runs after WholeBlock has connected textChanged, so the stored setup immediately fills
    // the daylight fields.
    text_->setPlainText(Q(reader.SetupString()));
    RememberGeometry(*this);
}

QWidget* frmHandReaderSetup::DaylightSaving() {
    auto* group = new QGroupBox(Q(Text(0, "Daylight Saving")), this);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(daylight_);
    connect(daylight_, &DaylightChangeFields::Edited, this, &frmHandReaderSetup::PutDaylightDates);
    return group;
}

// The block as the reader keeps it, two hexadecimal digits a byte, hidden until asked for.
QLayout* frmHandReaderSetup::WholeBlock() {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    text_->setAcceptRichText(false);
    text_->setFont(fixed);
    text_->setLineWrapMode(QTextEdit::FixedColumnWidth);
    text_->setLineWrapColumnOrWidth(kHexDigitsPerLine);
    text_->setWordWrapMode(QTextOption::WrapAnywhere);
    const QFontMetrics metrics(fixed);
    // The minimum width fits 68 zero digits: one full wrapped line of 64 plus room for 4 more.
    text_->setMinimumWidth(metrics.horizontalAdvance(QString(kHexDigitsPerLine + 4, '0')));
    // The fixed height is five text lines plus both frames and 8 px.
    text_->setFixedHeight(metrics.lineSpacing() * 5 + 2 * text_->frameWidth() + 8);
    text_->setVisible(false);
    // Each edit to the text is parsed again, so hand edits show up in the date fields.
    connect(text_, &QTextEdit::textChanged, this, &frmHandReaderSetup::ShowDaylightDates);
    auto* other = new QLabel(
        Q(Text(0, "The reader's other settings are sent back as they were read.")), this);
    other->setWordWrap(true);
    auto* show = Named(new QCheckBox(Q(Text(0, "Show the whole setup in &hexadecimal")), this),
                       "chkShowHex");
    connect(show, &QCheckBox::toggled, text_, &QWidget::setVisible);
    auto* layout = new QVBoxLayout;
    layout->addWidget(other);
    layout->addWidget(show);
    layout->addWidget(text_);
    return layout;
}

QLayout* frmHandReaderSetup::Commands() {
    auto* read = Named(new QPushButton(Q(Text(0, "&Read Setup")), this), "cmdReadSetup");
    auto* send = Named(new QPushButton(Q(Text(0, "&Send")), this), "cmdSend");
    auto* banks = Named(new QPushButton(Q(Text(0, "Read &Banks")), this), "cmdReadBanks");
    connect(read, &QPushButton::clicked, this, &frmHandReaderSetup::ReadSetup);
    connect(send, &QPushButton::clicked, this, &frmHandReaderSetup::SendSetup);
    connect(banks, &QPushButton::clicked, this, &frmHandReaderSetup::ReadBanks);
    auto* row = new QHBoxLayout;
    row->addWidget(read);
    row->addWidget(send);
    row->addWidget(banks);
    row->addStretch(1);
    return row;
}

void frmHandReaderSetup::Open(clsDBConnection& connection, Ui& ui, clsDSZEL& reader,
                              QWidget* parent) {
    frmHandReaderSetup window(connection, ui, reader, parent);
    // The setup is read before the window opens. If the read fails, the text keeps the reader
    // record's stored SetupString.
    window.ReadSetup();
    window.exec();
}

void frmHandReaderSetup::ShowDaylightDates() {
    const auto setup = readers::SetupFromText(text_->toPlainText().trimmed().toStdString());
    // Text that does not parse disables the date fields but leaves the last dates shown.
    daylight_->setEnabled(setup.has_value());
    if (setup) daylight_->Show(readers::DaylightDatesOf(*setup));
}

void frmHandReaderSetup::PutDaylightDates() {
    auto setup = readers::SetupFromText(text_->toPlainText().trimmed().toStdString());
    if (!setup) return;
    readers::PutDaylightDates(*setup, daylight_->Dates());
    // The blocker stops textChanged during the rewrite. Otherwise ShowDaylightDates would parse
    // the new text and overwrite the fields that are being edited.
    const QSignalBlocker quiet(text_);
    text_->setPlainText(Q(readers::SetupText(*setup)));
}

template <typename Contact>
auto frmHandReaderSetup::AtReader(const Contact& contact) {
    return AtHandReader<readers::HandReaderSetup>(ui_, link_, connection_, line_, contact);
}

void frmHandReaderSetup::ReadSetup() {
    if (const auto setup =
            AtReader([](readers::HandReaderSetup& reader) { return reader.ReadSetup(); }))
        text_->setPlainText(Q(readers::SetupText(*setup)));
}

bool frmHandReaderSetup::SendSetup() {
    // Text that fails CheckSetupText returns false without contacting the reader.
    const auto setup = readers::CheckSetupText(ui_, text_->toPlainText().trimmed().toStdString());
    if (!setup ||
        !AtReader([&](readers::HandReaderSetup& reader) { return reader.SendSetup(*setup); }))
        return false;
    // The reader record is updated only after the reader accepted the setup.
    reader_.SetSetupString(readers::SetupText(*setup));
    return true;
}

void frmHandReaderSetup::ReadBanks() {
    const auto rows = AtReader([](readers::HandReaderSetup& reader) { return reader.ReadBanks(); });
    if (!rows) return;
    // The row count is set to the number of bank users read, replacing earlier rows, and each row
    // gets the five cells in header order.
    users_->setRowCount(static_cast<int>(rows->size()));
    for (int i = 0; i < users_->rowCount(); ++i) {
        const readers::BankUserRow& row = (*rows)[static_cast<std::size_t>(i)];
        const std::vector<std::string> cells{
            std::to_string(row.bank), row.ID, std::to_string(row.authorityLevel),
            std::to_string(row.threshold), std::to_string(row.slot)};
        for (std::size_t column = 0; column < cells.size(); ++column)
            users_->setItem(i, static_cast<int>(column), Cell(cells[column]));
    }
}

}  // namespace tessera::gui

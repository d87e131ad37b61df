/*
 * Shows a schema text read-only, in a fixed-width font without wrapping, with buttons to print it
 * or save it to a file. SaveAs writes the string given to the constructor, not the edit's
 * contents. Print sends the edit's document to a printer chosen in the print dialog.
 */
#include "gui/frmDBSchema.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "gui/DialogGeometry.h"
#include "gui/QtText.h"
#include "platform/Files.h"

namespace tessera::gui {

frmDBSchema::frmDBSchema(const std::string& schema, Ui& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), schema_(schema), text_(new QPlainTextEdit(this)) {
    setObjectName("frmDBSchema");
    setWindowTitle(Q(Text(0, "DataBase Schema")));
    text_->setObjectName("txtSchema");
    text_->setReadOnly(true);
    // No wrapping keeps each schema line on one screen line.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setPlainText(Q(schema));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* print =
        buttons->addButton(Q(Text(0, "&Print Current Screen")), QDialogButtonBox::ActionRole);
    print->setObjectName("cmdPrint");
    QPushButton* save =
        buttons->addButton(Q(Text(0, "&Save Current Screen As")), QDialogButtonBox::ActionRole);
    save->setObjectName("cmdSave");
    connect(print, &QPushButton::clicked, this, &frmDBSchema::Print);
    connect(save, &QPushButton::clicked, this, &frmDBSchema::SaveAs);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(720, 520);
    RememberGeometry(*this);
}

bool frmDBSchema::SaveAs() {
    // The filter pairs a caption and a pattern separated by '|'; a nullopt result means the person
    // cancelled, so nothing is written.
    auto file = ui_.ChooseFile(Text(0, "Save Current Screen As"), "Text (*.txt)|*.txt", true);
    if (!file) return false;
    // A name typed without an extension gets .txt: "schema" becomes "schema.txt", while
    // "schema.sql" is kept as it is.
    if (file->extension().empty()) file->replace_extension(".txt");
    try {
        // Any std::exception from the write becomes a critical message naming the file and the
        // error, and SaveAs then returns false.
        WriteFileAtomic(*file, schema_);
    } catch (const std::exception& error) {
        ui_.Message(Text(0, "Unable to write ") + file->string() + ": " + error.what(),
                    Text(0, "Operation Failed"), Icon::Critical);
        return false;
    }
    return true;
}

void frmDBSchema::Print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // Cancelling the print dialog prints nothing.
    if (dialog.exec() == QDialog::Accepted) text_->print(&printer);
}

}  // namespace tessera::gui

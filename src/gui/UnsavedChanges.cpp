/*
 * Compares a form's field values with a snapshot to decide whether closing must ask first. Fields
 * turns every named field into a name=value line; Remember stores that list and Changed compares a
 * fresh one with it. Ask puts the question, and CloseAsking acts on the answer.
 */
#include "gui/UnsavedChanges.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "base/Texts.h"

namespace tessera::gui {

// Every field by name and value, in the order the form holds them.
QStringList UnsavedChanges::Fields() const {
    QStringList fields;
    for (const auto* edit : form_.findChildren<QLineEdit*>()) {
        // A spin box or combo box's own line edit is counted with it.
        if (!edit->objectName().isEmpty()) fields << edit->objectName() + "=" + edit->text();
    }
    for (const auto* spin : form_.findChildren<QAbstractSpinBox*>())
        fields << spin->objectName() + "=" + spin->text();
    for (const auto* combo : form_.findChildren<QComboBox*>())
        fields << combo->objectName() + "=" + combo->currentText();
    for (const auto* button : form_.findChildren<QAbstractButton*>()) {
        // Only checkable buttons hold a value; push buttons are left out.
        if (button->isCheckable())
            fields << button->objectName() + "=" + (button->isChecked() ? "1" : "0");
    }
    for (const auto* list : form_.findChildren<QListWidget*>()) {
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            // Each item is its own line, so checking an item or adding or removing a row counts as
            // a change.
            fields << list->objectName() + "/" + item->text() + "=" +
                          QString::number(item->checkState());
        }
    }
    for (const auto* text : form_.findChildren<QPlainTextEdit*>())
        fields << text->objectName() + "=" + text->toPlainText();
    return fields;
}

UnsavedChanges::Leave UnsavedChanges::Ask(Ui& ui, const std::string& what,
                                          const std::function<bool()>& save) const {
    if (!Changed()) return Leave::Discard;
    const Answer answer =
        ui.MsgBox(Text(0, "Save the changes to ") + what + Text(0, " before closing?"),
                  Buttons::YesNoCancel, Icon::Question, Text(0, "Unsaved Changes"));
    if (answer == Answer::No) return Leave::Discard;
    // save runs only on Yes, and a save that returns false keeps the form open so nothing typed is
    // lost.
    return answer == Answer::Yes && save() ? Leave::Saved : Leave::Stay;
}

void CloseAsking(QDialog& form, const UnsavedChanges& unsaved, Ui& ui, const std::string& what,
                 const std::function<bool()>& save) {
    switch (unsaved.Ask(ui, what, save)) {
        case UnsavedChanges::Leave::Discard:
            // The qualified call skips the form's own reject() override, which would call this
            // function again.
            form.QDialog::reject();
            break;
        case UnsavedChanges::Leave::Saved:
            form.accept();
            break;
        case UnsavedChanges::Leave::Stay:
            break;
    }
}

}  // namespace tessera::gui

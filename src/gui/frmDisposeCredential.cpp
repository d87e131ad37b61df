/*
 * Asks what becomes of one credential in a deletion through three radio buttons captioned from
 * DisposalOptions, plus a check box that applies the choice to every further credential. Chooser
 * wraps the modal dialog as a callable that returns the choice, or nullopt when cancelled.
 */
#include "gui/frmDisposeCredential.h"

#include <QRadioButton>

#include "base/Texts.h"
#include "gui/QtText.h"
#include "ui_frmDisposeCredential.h"

namespace tessera::gui {

frmDisposeCredential::frmDisposeCredential(const std::string& title, const std::string& description,
                                           QWidget* parent)
    : QDialog(parent), form_(new ::Ui::frmDisposeCredential), options_(DisposalOptions()) {
    form_->setupUi(this);
    setWindowTitle(Q(title));
    form_->lblCredential->setText(Q(description));
    // The button order matches positions 0, 1 and 2 of options_, and Choice maps back by the same
    // positions; at() throws if DisposalOptions holds fewer than three.
    const QList<QRadioButton*> buttons{form_->optStock, form_->optTrash, form_->optLost};
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setText(Q(options_.at(static_cast<std::size_t>(i)).Caption));
    }
    // The stock option starts checked, so OK always returns some option.
    form_->optStock->setChecked(true);
    form_->chkApplyToAll->setText(Q(Text(0, "Apply this choice to every further credential")));
    connect(form_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(form_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

frmDisposeCredential::~frmDisposeCredential() = default;

DisposalChoice frmDisposeCredential::Choice() const {
    // The index mirrors the button order: Trash gives 1, Lost gives 2, and anything else falls
    // back to 0, the stock option.
    const std::size_t chosen = form_->optTrash->isChecked()  ? 1
                               : form_->optLost->isChecked() ? 2
                                                             : 0;
    return {options_.at(chosen).Code, form_->chkApplyToAll->isChecked()};
}

DisposalChooser frmDisposeCredential::Chooser(QWidget* parent) {
    return [parent](const std::string& title,
                    const std::string& description) -> std::optional<DisposalChoice> {
        frmDisposeCredential dialog(title, description, parent);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Choice();
    };
}

}  // namespace tessera::gui

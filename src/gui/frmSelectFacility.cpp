/*
 * Offers the facility names in a list, with one accept button labelled by the caller and a Cancel
 * button. Choose runs the window modally and returns the current item's text when it is accepted.
 * It returns nullopt for an empty list, without showing the window, and also on cancel.
 */
#include "gui/frmSelectFacility.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessera::gui {

frmSelectFacility::frmSelectFacility(const QString& title, const QString& action,
                                     const std::vector<MasterFacilityFile::Entry>& facilities,
                                     QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(title);
    setObjectName("frmSelectFacility");
    list_->setObjectName("lstFacilities");
    for (const auto& entry : facilities) list_->addItem(QString::fromStdString(entry.name));
    // Row 0 is made current, so accepting at once gives the first facility.
    list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* act = buttons->addButton(action, QDialogButtonBox::AcceptRole);
    act->setObjectName("cmdAction");
    act->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click accepts the window; Chosen then reads the current item.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

std::optional<std::string> frmSelectFacility::Chosen() const {
    const QListWidgetItem* item = list_->currentItem();
    // With no current item there is no name to give back.
    if (!item) return std::nullopt;
    return item->text().toStdString();
}

std::optional<std::string> frmSelectFacility::Choose(
    const QString& title, const QString& action, const std::vector<MasterFacilityFile::Entry>& list,
    QWidget* parent) {
    if (list.empty()) return std::nullopt;
    frmSelectFacility window(title, action, list, parent);
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return window.Chosen();
}

}  // namespace tessera::gui

/*
 * Handles a URL the system cannot open. OpenOrShowPlace tries OpenUrl first, and only on failure
 * runs this window modally and returns false after it closes. The window shows the place in a
 * read-only line edit, and Copy puts that text on the clipboard.
 */
#include "gui/frmUnopenedFile.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "gui/HelpPages.h"
#include "gui/QtText.h"

namespace tessera::gui {

frmUnopenedFile::frmUnopenedFile(const QString& path, QWidget* parent)
    : QDialog(parent), path_(new QLineEdit(path, this)) {
    setObjectName("frmUnopenedFile");
    setWindowTitle(Q(Text(0, "Unable to Open")));
    auto* text = new QLabel(
        Q(Text(0, "No program to show this file was found. Open it from here by hand:")), this);
    text->setWordWrap(true);
    path_->setObjectName("txtPath");
    path_->setReadOnly(true);
    // Gives the edit room for the whole path plus 24 pixels, so it shows without scrolling.
    path_->setMinimumWidth(path_->fontMetrics().horizontalAdvance(path) + 24);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy = buttons->addButton(Q(Text(0, "&Copy")), QDialogButtonBox::ActionRole);
    copy->setObjectName("cmdCopy");
    connect(copy, &QPushButton::clicked, this, &frmUnopenedFile::Copy);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(path_);
    layout->addWidget(buttons);
}

void frmUnopenedFile::Copy() { QApplication::clipboard()->setText(path_->text()); }

bool OpenOrShowPlace(const QUrl& url, QWidget* parent) {
    if (OpenUrl(url)) return true;
    // A local file is shown as a native path, and any other address as its full URL text.
    frmUnopenedFile window(url.isLocalFile() ? url.toLocalFile() : url.toString(), parent);
    window.exec();
    return false;
}

}  // namespace tessera::gui

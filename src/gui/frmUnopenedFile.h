#pragma once
// When the system cannot open a file (no browser for a report or a guide page), the file's
// place is shown instead, with Copy, so the person can open it by hand.

#include <QDialog>

class QLineEdit;

namespace tessera::gui {

class frmUnopenedFile : public QDialog {
    Q_OBJECT
public:
    frmUnopenedFile(const QString& path, QWidget* parent = nullptr);

    // Puts the place on the clipboard.
    void Copy();

private:
    QLineEdit* path_;
};

// Opens the address in the system's browser (or the tests' opener); when that fails, shows
// the file's place. False when it could not be opened.
bool OpenOrShowPlace(const QUrl& url, QWidget* parent = nullptr);

}  // namespace tessera::gui

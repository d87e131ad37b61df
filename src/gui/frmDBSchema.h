#pragma once
// The tables and columns of the open facility database, to read, print or save as text.

#include <QDialog>
#include <string>

#include "platform/Ui.h"

class QPlainTextEdit;

namespace tessera::gui {

class frmDBSchema : public QDialog {
    Q_OBJECT
public:
    frmDBSchema(const std::string& schema, Ui& ui, QWidget* parent = nullptr);

    // Asks for the file; false when the person cancels or it cannot be written (told why).
    bool SaveAs();
    void Print();

private:
    Ui& ui_;
    std::string schema_;  // saved as written, with its CR LF line ends
    QPlainTextEdit* text_;
};

}  // namespace tessera::gui

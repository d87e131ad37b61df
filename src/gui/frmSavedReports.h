#pragma once
// The reports saved in the reports folder, newest first, with their title, date and pages;
// the chosen one opens in the browser.

#include <QDialog>
#include <vector>

#include "platform/Ui.h"
#include "report/SavedReports.h"

class QTableWidget;

namespace tessera::gui {

class frmSavedReports : public QDialog {
    Q_OBJECT
public:
    frmSavedReports(const std::filesystem::path& folder, Ui& ui, QWidget* parent = nullptr);

    int Rows() const;
    // Opens the report of the row; false when there is none.
    bool OpenRow(int row);

private:
    Ui& ui_;
    std::vector<SavedReport> reports_;
    QTableWidget* table_;
};

}  // namespace tessera::gui

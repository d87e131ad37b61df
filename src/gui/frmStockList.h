#pragma once
// A stock list: the credentials of one type (Tarnex key, iButton, card) that nobody holds,
// with add (checked by the core's stock key form rules) and delete.

#include <QDialog>
#include <cstdint>
#include <vector>

#include "platform/Ui.h"
#include "store/CredentialRecords.h"
#include "store/DBConnection.h"

class QStandardItemModel;
class QTableView;

namespace tessera::gui {

class frmStockList : public QDialog {
    Q_OBJECT
public:
    frmStockList(clsDBConnection& connection, Ui& ui, std::int32_t credType,
                 QWidget* parent = nullptr);

    // The stock key form: the typed value is saved in stock when the core accepts it.
    bool AddValue(const std::string& value);
    // Deletes the selected credential after the question; false when nothing was deleted.
    bool DeleteSelected();
    int Rows() const;

private:
    void Refresh();
    void Add();

    clsDBConnection& connection_;
    Ui& ui_;
    std::int32_t credType_;
    std::vector<CredentialRecord> stock_;  // the rows shown
    QStandardItemModel* model_;
    QTableView* table_;
};

}  // namespace tessera::gui

#pragma once
// The issued credential history of one person: when each credential the person held was
// issued, to whom, and what became of it.

#include <QDialog>
#include <cstdint>

#include "store/DBConnection.h"

class QStandardItemModel;

namespace tessera::gui {

class frmCredentialHistory : public QDialog {
    Q_OBJECT
public:
    frmCredentialHistory(clsDBConnection& connection, std::int32_t userNumber,
                         const std::string& personName, QWidget* parent = nullptr);

    int Rows() const;
    QString Cell(int row, int column) const;

private:
    QStandardItemModel* model_;
};

}  // namespace tessera::gui

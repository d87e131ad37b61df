#pragma once
// A read-only table of text rows, each standing for one stored record by its number: lists whose
// cells are converted once when read, so painting and filtering never go back to the store.

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace tessera::gui {

class TextRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        std::int32_t id = 0;
        QStringList cells;
    };

    TextRowsModel(QStringList headers, QObject* parent = nullptr);

    void SetRows(std::vector<Row> rows);
    std::int32_t Id(int row) const;
    const QStringList& Cells(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headers_;
    std::vector<Row> rows_;
};

}  // namespace tessera::gui
